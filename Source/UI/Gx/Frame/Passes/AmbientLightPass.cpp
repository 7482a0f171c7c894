/*
 * Writes the ambient and fill light into the frame's light target, darkened where the surroundings
 * block it. `Record` first lets `RecordOcclusion` draw and resolve the openness, then shades the
 * full screen with the program that reads it. If the occlusion is switched off or its targets
 * cannot be prepared, the plain program shades instead.
 */
#include "UI/Gx/Frame/Passes/AmbientLightPass.h"

#include "Model/Base/Project/RenderingSettings.h"
#include "UI/Gx/Bodies/ProjectRenderer.h"
#include "UI/Gx/Lights/LightSources.h"

namespace UI::Gx {

AmbientLightPass::AmbientLightPass(RenderResources& resources)
    : m_occlusion(GetScreenProgram(resources, "SsaoFS")),
      m_shading(GetScreenProgram(resources, "DeferredAmbientShadingFS")),
      m_occludedShading(GetScreenProgram(resources, "DeferredAmbientShadingFS", {"SSAO"})),
      m_openness(resources, TextureFormats::R16F, "Ambient Occlusion") {}

void AmbientLightPass::Record(const LitFrame& frame) {
    const bool isLit = frame.Camera.AmbientLighting > 0 ||
                       (frame.Camera.FillLighting && frame.Scene.GetLightSources().GetFillLighting().IsLit());
    // The order of the tests saves work: without light or with the setting off, the occlusion is
    // never drawn.
    const bool isOccluded = isLit && frame.Settings.AmbientOcclusion.Get() && RecordOcclusion(frame);

    // The recorder is begun even when nothing is lit, because beginning it clears the light target
    // that later passes add to.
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

bool AmbientLightPass::RecordOcclusion(const LitFrame& frame) {
    if (!m_openness.Prepare(frame, 2))
        return false;
    // Samples beyond a part of the frame are taken from its margin, but they stop at the whole frame's edges.
    const Support::PixelRectangle whole = frame.WholeFrame();
    // Halves are rounded up, so an odd size keeps its last row or column: 1081 pixels give 541,
    // not 540.
    const auto halved = [](int pixels) { return static_cast<float>((pixels + 1) / 2); };
    CommandRecorder recorder = frame.Begin({.Colors = {m_openness.GetSamples()}});
    recorder.SetProgram(m_occlusion);
    recorder.SetTexture(0, m_openness.GetViewDepths(), Samplers::Nearest);
    recorder.SetTexture(1, &frame.Normals, Samplers::Nearest);
    recorder.SetConstants(ConstantSlots::Fragment,
                          Vector4f{static_cast<float>(-whole.Left / 2), static_cast<float>(-whole.Top / 2),
                                   halved(whole.Width), halved(whole.Height)});
    recorder.DrawFullScreen();
    m_openness.Resolve(frame);
    return true;
}

} // namespace UI::Gx
