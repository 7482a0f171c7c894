/*
 * Draws the see-through bodies over the lit opaque ones. `Record` first notes their depth and
 * transmission, then frosts the light behind them, and last draws their own lit surfaces. `Bind`
 * later hands the depth and transmission to the haze, and `HasTransparentBodies` in the shared
 * context tells whether they are of this frame.
 */
#include "Gx/Frame/Passes/TransparencyPass.h"

#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Device/GaussianBlur.h"
#include "Gx/Lights/LightSources.h"
#include "Model/Base/Project/RenderingSettings.h"

namespace UI::Gx {

TransparencyPass::TransparencyPass(RenderResources& resources)
    : m_downsample(GetScreenProgram(resources, "PostBloomDownscaleFS")),
      m_frost(GetScreenProgram(resources, "FrostFS")) {}

void TransparencyPass::Record(const LitFrame& frame) {
    BodyRenderer& bodies = frame.Scene.GetBodyRenderer();
    // Without room for the targets the flag is false, and the frame goes on without its
    // see-through bodies.
    frame.Context.HasTransparentBodies = bodies.HasTransparentBodies() && RecordTransmission(frame);
    if (!frame.Context.HasTransparentBodies)
        return;
    // Has to come before the bodies are drawn, while the light holds only what lies behind them.
    if (frame.Settings.FrostedTransparents.Get() && bodies.HasFrostedBodies())
        RecordFrost(frame);

    CommandRecorder recorder = frame.Begin({.Colors = {&frame.Light}, .Depth = &frame.Depth});
    frame.BindFillLight(recorder);
    frame.Context.Mode = RenderModes::ForwardTransparent;
    bodies.RenderLitTransparent(recorder, frame.Context, frame.Camera, frame.Scene.GetLightSources().GetLitSets());
}

void TransparencyPass::Bind(CommandRecorder& recorder) const {
    recorder.SetTexture(1, m_depth.Get(), Samplers::Nearest);
    recorder.SetTexture(2, m_transmission.Get(), Samplers::Nearest);
}

bool TransparencyPass::RecordTransmission(const LitFrame& frame) {
    if (!frame.Fit(m_depth, TextureFormats::Depth32F, 1, "Transparent Depth") ||
        !frame.Fit(m_transmission, TextureFormats::Rgba8, 1, "Transmission"))
        return false;
    // Starting from the opaque depths hides glass behind walls, and drawing into a copy leaves the
    // frame's own depth as it was. The clear to white means that all light gets through where
    // there is no glass.
    CopyDepth(frame.Commands, frame.Resources, frame.Depth, *m_depth);
    CommandRecorder recorder = frame.Begin(
        {.Colors = {m_transmission.Get()}, .Depth = m_depth.Get(), .ClearColor = std::array<float, 4>{1, 1, 1, 1}});
    frame.RenderScene(recorder, RenderModes::Transmission);
    return true;
}

void TransparencyPass::RecordFrost(const LitFrame& frame) {
    constexpr int HeightsPerRadius = 40;
    for (Ref<Texture>& blurred : m_blurred) {
        // On failure only the frost is missing; `Record` still draws the bodies.
        if (!frame.Fit(blurred, TextureFormats::Rgba16F, 2, "Frost"))
            return;
    }
    const Texture& blurred = *m_blurred[0];
    CommandRecorder recorder(frame.Commands, {.Colors = {&blurred}});
    recorder.SetProgram(m_downsample);
    recorder.SetTexture(0, &frame.Light);
    recorder.DrawFullScreen();
    // As wide in a tile of the frame as in the whole.
    const int height = (frame.WholeFrame().Height + 1) / 2;
    // A frame 1080 high gives a height of 540 and a radius of 13 texels. The limits hold it at 2
    // for small frames and at 32 from a height of 1280 on.
    RenderGaussianBlur(frame.Commands, frame.Resources, blurred, *m_blurred[1], blurred,
                       {.Radius = std::clamp(height / HeightsPerRadius, 2, 32)});

    // The light was read above and is the target now, which works because the blur has its own
    // texture.
    recorder.Begin(frame.Commands, {.Colors = {&frame.Light}});
    recorder.SetProgram(m_frost);
    recorder.SetBlendState(Blends::Alpha);
    recorder.SetTexture(0, &blurred);
    recorder.SetTexture(1, m_transmission.Get(), Samplers::Nearest);
    recorder.DrawFullScreen();
}

} // namespace UI::Gx
