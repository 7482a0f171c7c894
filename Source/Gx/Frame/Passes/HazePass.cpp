/*
 * Draws the haze small, then lays it over the frame's light. `Record` fills the samples of
 * `m_haze` between its `Prepare` and `Resolve`: first the fill light, then each lit set without
 * lasers on top. `AddToFrame` blends the resolved haze into the light, and the lasers follow at
 * full size. The static methods work out which pixels and texels a tile needs for this.
 */
#include "Gx/Frame/Passes/HazePass.h"

#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Frame/FrameTiles.h"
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
                      float animationClock, const PassSteps& steps,
                      const std::optional<Support::PixelRectangle>& kept) {
    const int divisor = frame.Camera.AtmosphericScaleDivisor;
    // Without smoke or without room for the targets the frame's light stays as it is, and the
    // lasers are left out too, as they show only in the haze.
    if (atmosphere.GetActiveBoxes().empty() || !m_haze.Prepare(frame, divisor))
        return;

    // The rest of a tile's margin is there for the frost, which has already been drawn.
    std::optional<Support::PixelRectangle> drawn, sampled;
    if (kept) {
        const Vector2i size(frame.Light.Width(), frame.Light.Height());
        // `drawn` is in pixels of the tile's frame, `sampled` in texels of the small target.
        drawn = GetDrawnArea(*kept, size, divisor);
        sampled = GetSampledArea(*kept, size, divisor);
    }

    LightSources& lights = frame.Scene.GetLightSources();
    // A new recorder starts without bindings, so each one is given the smoke and the glass again.
    // The glass takes slots 1 and 2, which leaves slot 0 for the depths of the samples.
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
        recorder.SetScissor(sampled);
        return recorder;
    };

    CommandRecorder haze = beginSamples();
    // Drawn before blending turns additive, so that it replaces what the samples held from an
    // earlier frame, and gives the sets below something to add to.
    haze.SetProgram(frame.Context.HasTransparentBodies ? m_fillBehindGlass : m_fill);
    haze.DrawFullScreen();
    haze.SetBlendState(Blends::Additive);
    const Texture& samples = *m_haze.GetSamples();
    const PixelRectangle all{0, 0, samples.Width(), samples.Height()};
    for (const LightSet* set : lights.GetLitSets()) {
        if (set->HoldsLasers())
            continue;
        if (!steps.IsHeard()) {
            lights.RenderVolumetricLighting(haze, atmosphere, *set, frame.Context);
            continue;
        }
        // `Split` estimates the work of a set that is bound for this view, so the binding comes
        // first.
        set->Bind(haze);
        for (const PassSteps::Band& band :
             steps.Split(set->GetCullingSet(), LightCullingSet::Passes::Haze, all, sampled.value_or(all))) {
            haze.SetScissor(band.Rows);
            lights.RenderVolumetricLighting(haze, atmosphere, *set, frame.Context);
            // The call may submit the frame's commands, so the next band needs a new recorder.
            // Additive blending has to be set again with it, or that band would overwrite the
            // light gathered so far.
            steps.AfterStep(band.Work);
            haze = beginSamples();
            haze.SetBlendState(Blends::Additive);
        }
    }
    m_haze.Resolve(frame);
    AddToFrame(frame, drawn);

    // Lasers are too thin for the small target. A ray that runs where two columns of pixels meet falls into one of
    // them by the least rounding, so a tile draws them where the whole frame does, or the tiles on both sides could
    // lose the ray or both keep it.
    CommandRecorder sheets = begin({.Colors = {&frame.Light}, .Depth = &frame.Depth});
    if (!frame.Context.Frame.IsEmpty()) {
        sheets.SetView(frame.Context.View, frame.Context.FrameProjection);
        sheets.SetViewport(frame.Context.Frame);
    }
    // Surfaces in front hide a laser, but lasers write no depth and so never hide each other,
    // whatever their order.
    sheets.SetDepthMode(DepthModes::Less, false);
    sheets.SetBlendState(Blends::Additive);
    for (const LightSet* set : lights.GetLitSets()) {
        if (set->HoldsLasers())
            lights.RenderVolumetricLighting(sheets, atmosphere, *set, frame.Context);
    }
}

Support::PixelRectangle HazePass::GetDrawnArea(const Support::PixelRectangle& kept, const Vector2i& frame,
                                               int divisor) {
    // With a reach of 16, a kept area that starts at 8 and is 200 wide grows to -8 and 232, and is
    // cut to 0 and 224 at the frame's left edge.
    const int reach = GetHazeReach(divisor);
    return Support::PixelRectangle{kept.Left - reach, kept.Top - reach, kept.Width + 2 * reach, kept.Height + 2 * reach}
        .Intersection({0, 0, frame.x, frame.y});
}

Support::PixelRectangle HazePass::GetSampledArea(const Support::PixelRectangle& kept, const Vector2i& frame,
                                                 int divisor) {
    // Rounds outwards, so that each drawn pixel has its texel. With a divisor of 4, pixels 10 to
    // 31 give a left of 2 and a right of 8, which cover pixels 8 to 32. The left and top are not
    // negative after the cut to the frame, so plain division rounds them down.
    const Support::PixelRectangle drawn = GetDrawnArea(kept, frame, divisor);
    const int left = drawn.Left / divisor;
    const int top = drawn.Top / divisor;
    return {left, top, (drawn.Right() + divisor - 1) / divisor - left, (drawn.Bottom() + divisor - 1) / divisor - top};
}

// Has to round up as `LitFrame::Fit` does, which sizes the real target: 1921 pixels over 4 are 481
// texels.
Vector2i HazePass::GetSampleSize(const Vector2i& frame, int divisor) {
    return {(frame.x + divisor - 1) / divisor, (frame.y + divisor - 1) / divisor};
}

void HazePass::AddToFrame(const LitFrame& frame, const std::optional<Support::PixelRectangle>& drawn) const {
    CommandRecorder recorder = frame.Begin({.Colors = {&frame.Light}});
    recorder.SetScissor(drawn);
    recorder.SetProgram(m_upsample);
    // The new light is the scattered light plus the old light times the haze's alpha: 10 behind
    // haze that lets through 0.7 and scatters 2 becomes 9. The frame's own alpha is kept.
    recorder.SetBlendState({BlendFactors::One, BlendFactors::Zero, BlendFactors::SourceAlpha, BlendFactors::One});
    recorder.SetTexture(0, m_haze.GetResolved(), Samplers::Nearest);
    recorder.SetTexture(1, m_haze.GetViewDepths(), Samplers::Nearest);
    recorder.SetTexture(2, &frame.Depth, Samplers::Nearest);
    recorder.DrawFullScreen();
}

} // namespace UI::Gx
