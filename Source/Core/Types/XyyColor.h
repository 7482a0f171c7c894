#pragma once

#include "Core/Types/Composite/Vector3f.h"

namespace Core::Types {

/// A CIE 1931 chromaticity (x, y) with its luminance Y.
struct XyyColor {
    float x = 0;
    float y = 0;
    float Y = 0;

    /// The colour of a black body, with Y = 1. The temperature is clamped to 1667 - 25000 K.
    static XyyColor FromColorTemperature(float kelvin);

    /// Black, which has no chromaticity of its own, gets that of the sRGB white.
    static XyyColor FromXyz(const Composite::Vector3f& xyz);

    /// Black when y is 0.
    Composite::Vector3f ToXyz() const;

    constexpr bool operator==(const XyyColor&) const = default;
};

} // namespace Core::Types
