#include "Gx/Frame/Passes/HazePass.h"

#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Frame/Passes/TransparencyPass.h"
#include "Gx/Lights/Atmosphere/AtmosphericLight.h"
#include "Gx/Lights/LightSources.h"

namespace UI::Gx {

HazePass::HazePass(RenderResources& resources)
    : m_fill(resources.Shaders().Get("VolumetricLightingVS", "VolumetricFillLightingFS")),
      m_fillBehindGlass(resources.Shaders().Get("VolumetricLightingVS", "VolumetricTransparentFillLightingFS")),
      m_upsample(GetScreenProgram(resources, "BilateralUpsamplingFS")),
      m_haze(resources, TextureFormats::Rgba16F, "Atmosphere") {}

void HazePass::Record(const LitFrame& frame, const AtmosphericLight& atmosphere, const TransparencyPass& glass,
                      float animationClock, const std::function<void()>& afterPart) {
    if (atmosphere.GetActiveBoxes().empty() || !m_haze.Prepare(frame, frame.Camera.AtmosphericScaleDivisor))
        return;

    LightSources& lights = frame.Scene.GetLightSources();
    const auto begin = [&](const OutputDescription& output) {
        CommandRecorder recorder = frame.Begin(output);
        atmosphere.Bind(recorder, frame.Resources, animationClock);
        glass.Bind(recorder);
        return recorder;
    };
    const auto beginSamples = [&] {
        CommandRecorder recorder = begin({.Colors = {m_haze.GetSamples()}});
        recorder.SetTexture(0, m_haze.GetViewDepths(), Samplers::Nearest);
        frame.BindFillLight(recorder);
        return recorder;
    };

    CommandRecorder haze = beginSamples();
    haze.SetProgram(frame.Context.HasTransparentBodies ? m_fillBehindGlass : m_fill);
    haze.DrawFullScreen();
    haze.SetBlendState(Blends::Additive);
    const Texture& samples = *m_haze.GetSamples();
    for (const LightSet* set : lights.GetLitSets()) {
        if (set->HoldsLasers())
            continue;
        if (!afterPart) {
            lights.RenderVolumetricLighting(haze, atmosphere, *set, frame.Context);
            continue;
        }
        for (int part = 0; part < PartsOfASet; ++part) {
            const int top = samples.Height() * part / PartsOfASet;
            haze.SetScissor(PixelRectangle{0, top, samples.Width(), samples.Height() * (part + 1) / PartsOfASet - top});
            lights.RenderVolumetricLighting(haze, atmosphere, *set, frame.Context);
            afterPart();
            haze = beginSamples();
            haze.SetBlendState(Blends::Additive);
        }
    }
    m_haze.Resolve(frame);
    AddToFrame(frame);

    // Lasers are too thin for the small target. A ray that runs where two columns of pixels meet falls into one of
    // them by the least rounding, so a tile draws them where the whole frame does, or the tiles on both sides could
    // lose the ray or both keep it.
    CommandRecorder sheets = begin({.Colors = {&frame.Light}, .Depth = &frame.Depth});
    if (!frame.Context.Frame.IsEmpty()) {
        sheets.SetView(frame.Context.View, frame.Context.FrameProjection);
        sheets.SetViewport(frame.Context.Frame);
    }
    sheets.SetDepthMode(DepthModes::Less, false);
    sheets.SetBlendState(Blends::Additive);
    for (const LightSet* set : lights.GetLitSets()) {
        if (set->HoldsLasers())
            lights.RenderVolumetricLighting(sheets, atmosphere, *set, frame.Context);
    }
}

void HazePass::AddToFrame(const LitFrame& frame) const {
    CommandRecorder recorder = frame.Begin({.Colors = {&frame.Light}});
    recorder.SetProgram(m_upsample);
    recorder.SetBlendState({BlendFactors::One, BlendFactors::Zero, BlendFactors::SourceAlpha, BlendFactors::One});
    recorder.SetTexture(0, m_haze.GetResolved(), Samplers::Nearest);
    recorder.SetTexture(1, m_haze.GetViewDepths(), Samplers::Nearest);
    recorder.SetTexture(2, &frame.Depth, Samplers::Nearest);
    recorder.DrawFullScreen();
}

} // namespace UI::Gx
