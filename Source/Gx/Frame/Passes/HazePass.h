#pragma once

#include "Gx/Frame/Passes/InterleavedTarget.h"
#include "Gx/Frame/Passes/PassSteps.h"

#include <functional>
#include <optional>

namespace UI::Gx {

class AtmosphericLight;
class TransparencyPass;

/// Dims the surfaces by the haze before them, and adds the light that the haze scatters. This is how a frame's haze is
/// made:
///
/// 1. Once a frame, `AtmosphericLight` (`Lights/Atmosphere`) finds the boxes of smoke that the view sees, and binds
///    them with their density pattern: a cube of fractal noise (`CreateVolumetricNoise`) that drifts with the animation
///    clock, by as much as each smoke's variation asks ("Lights/SmokeBoxes.glsl", `ScatteringAt` in "Frame/Haze.glsl").
/// 2. The haze is drawn into a target of a half to an eighth of the frame's size
///    (`CameraParameters::AtmosphericScaleDivisor`), whose neighbouring texels take different samples
///    (`InterleavedTarget`). The fill light comes first ("VolumetricFillLightingFS"), and gives in alpha the share of a
///    surface's light that gets through the haze.
/// 3. Each lit set of beams or spheres adds the light that it scatters in the haze
///    (`LightSources::RenderVolumetricLighting`, in `LightSourcesHaze.cpp`): "VolumetricBeamLightingFS" and
///    "VolumetricOmniLightingFS" march along the pixel's ray through the lights of its tile.
/// 4. The samples are joined, and upsampled onto the frame by depth ("BilateralUpsamplingFS").
/// 5. Lasers, too thin for the small target, are drawn at the frame's size.
///
/// Behind glass the shaders' `Transparent` forms dim the haze beyond it by what the glass lets through
/// (`TransparencyPass`).
class HazePass {
public:
    explicit HazePass(RenderResources& resources);

    /// With steps that are heard, the haze of each lit set of beams or spheres is drawn in bands of rows of about their
    /// work, each followed by their call. A tile gives the pixels that it keeps, and marches the rays of its haze only
    /// as far beyond them as the haze reaches into them.
    void Record(const LitFrame& frame, const AtmosphericLight& atmosphere, const TransparencyPass& glass,
                float animationClock, const PassSteps& steps = {},
                const std::optional<Support::PixelRectangle>& kept = {});

    /// The pixels of a tile's frame that its haze is added to, for the pixels that it keeps.
    static Support::PixelRectangle GetDrawnArea(const Support::PixelRectangle& kept, const Vector2i& frame,
                                                int divisor);
    /// The texels of the haze's samples that a tile draws.
    static Support::PixelRectangle GetSampledArea(const Support::PixelRectangle& kept, const Vector2i& frame,
                                                  int divisor);

    /// The size of the target of the haze's samples for a frame's size.
    static Vector2i GetSampleSize(const Vector2i& frame, int divisor);

private:
    void AddToFrame(const LitFrame& frame, const std::optional<Support::PixelRectangle>& drawn) const;

    const Program* m_fill;
    const Program* m_fillBehindGlass;
    const Program* m_upsample;
    InterleavedTarget m_haze; ///< Scattered light, and in alpha the share of a surface that is left.
};

} // namespace UI::Gx
