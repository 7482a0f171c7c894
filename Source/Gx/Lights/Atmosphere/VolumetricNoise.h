#pragma once

#include <cstdint>
#include <vector>

namespace UI::Gx {

/// The side of the noise volume, in texels.
inline constexpr int VolumetricNoiseSize = 64;

/// Smooth noise from about -1 to 1, with features about 1 wide.
float SimplexNoise(float x, float y, float z);

/// Four octaves of `SimplexNoise`.
float FractalNoise(float x, float y, float z);

/// The structure of haze: a cube of fractal noise that repeats without seams, with z running fastest.
std::vector<std::uint8_t> CreateVolumetricNoise();

} // namespace UI::Gx
