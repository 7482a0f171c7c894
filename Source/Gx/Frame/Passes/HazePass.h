#pragma once

#include "Gx/Frame/Passes/InterleavedTarget.h"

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

    /// The bands of rows in which a set's haze is drawn when it is told how far it is.
    static constexpr int PartsOfASet = 4;

    /// With `afterPart`, the haze of each lit set of beams or spheres is drawn in `PartsOfASet` bands of rows, and each
    /// band is followed by that call, which may submit the frame's commands. A tile gives the pixels that it keeps, and
    /// marches the rays of its haze only as far beyond them as the haze reaches into them.
    void Record(const LitFrame& frame, const AtmosphericLight& atmosphere, const TransparencyPass& glass,
                float animationClock, const std::function<void()>& afterPart = {},
                const std::optional<Support::PixelRectangle>& kept = {});

private:
    void AddToFrame(const LitFrame& frame, const std::optional<Support::PixelRectangle>& drawn) const;

    const Program* m_fill;
    const Program* m_fillBehindGlass;
    const Program* m_upsample;
    InterleavedTarget m_haze; ///< Scattered light, and in alpha the share of a surface that is left.
};

} // namespace UI::Gx
