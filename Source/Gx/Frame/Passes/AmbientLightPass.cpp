/*
 * Writes the first light of a frame from its surfaces, darkened by occlusion that is found at half
 * size. A whole frame finds its occlusion within Record. For tiles, RecordOcclusionOfTiles must
 * run first on the whole frame, and each tile then takes its part of that result. Where occlusion
 * is off or cannot be made, the same shading runs without it.
 */
#include "Gx/Frame/Passes/AmbientLightPass.h"

#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Lights/LightSources.h"
#include "Model/Base/Project/RenderingSettings.h"

namespace UI::Gx {

// The openness of the whole frame has its own target, because every tile refills m_openness while
// later tiles still need the whole.
AmbientLightPass::AmbientLightPass(RenderResources& resources)
    : m_occlusion(GetScreenProgram(resources, "SsaoFS")),
      m_shading(GetScreenProgram(resources, "DeferredAmbientShadingFS")),
      m_occludedShading(GetScreenProgram(resources, "DeferredAmbientShadingFS", {"SSAO"})),
      m_openness(resources, TextureFormats::R16F, "Ambient Occlusion"),
      m_opennessOfTiles(resources, TextureFormats::R16F, "Ambient Occlusion") {}

void AmbientLightPass::Record(const LitFrame& frame, bool isTile) {
    const bool isLit = IsLit(frame);
    const bool isOccluded = isLit && frame.Settings.AmbientOcclusion.Get() &&
                            (isTile ? m_areOccludedTiles && m_openness.TakeTile(frame, m_opennessOfTiles, 2)
                                    : RecordOcclusion(frame, m_openness));

    // The pass begins even without ambient or fill light, because its clear gives the direct
    // lights, which are blended additively, a black start.
    CommandRecorder recorder = frame.Begin({.Colors = {&frame.Light}, .ClearColor = std::array<float, 4>{}});
    if (!isLit)
        return;
    recorder.SetProgram(isOccluded ? m_occludedShading : m_shading);
    frame.BindSurfaces(recorder);
    frame.BindFillLight(recorder);
    recorder.SetTexture(3, m_openness.GetResolved(), Samplers::Nearest);
    recorder.SetTexture(4, m_openness.GetViewDepths(), Samplers::Nearest);
    recorder.SetConstants(ConstantSlots::Fragment, Vector4f{frame.Camera.GetAmbientIlluminance(), 0});
    recorder.DrawFullScreen();
}

// The outcome is kept for the tiles that follow. An unlit frame, a disabled setting or a failed
// target resets it to false, so tiles do not take the occlusion of an earlier frame.
void AmbientLightPass::RecordOcclusionOfTiles(const LitFrame& whole) {
    m_areOccludedTiles =
        IsLit(whole) && whole.Settings.AmbientOcclusion.Get() && RecordOcclusion(whole, m_opennessOfTiles);
}

bool AmbientLightPass::IsLit(const LitFrame& frame) {
    return frame.Camera.AmbientLighting > 0 ||
           (frame.Camera.FillLighting && frame.Scene.GetLightSources().GetFillLighting().IsLit());
}

bool AmbientLightPass::RecordOcclusion(const LitFrame& frame, InterleavedTarget& openness) const {
    if (!openness.Prepare(frame, 2))
        return false;
    // Samples stop at the whole frame's edges, also in a tile of it.
    const Support::PixelRectangle whole = frame.WholeFrame();
    // Odd sizes round up, so 1081 pixels become 541 texels.
    const auto halved = [](int pixels) { return static_cast<float>((pixels + 1) / 2); };
    CommandRecorder recorder = frame.Begin({.Colors = {openness.GetSamples()}});
    recorder.SetProgram(m_occlusion);
    recorder.SetTexture(0, openness.GetViewDepths(), Samplers::Nearest);
    recorder.SetTexture(1, &frame.Normals, Samplers::Nearest);
    // The whole frame's corner and size, in half-size texels. A Left of -480 is passed as 240.
    recorder.SetConstants(ConstantSlots::Fragment,
                          Vector4f{static_cast<float>(-whole.Left / 2), static_cast<float>(-whole.Top / 2),
                                   halved(whole.Width), halved(whole.Height)});
    recorder.DrawFullScreen();
    openness.Resolve(frame);
    return true;
}

} // namespace UI::Gx
