/*
 * Converts between XYZ and chromaticity with luminance, and finds the chromaticity of a colour
 * temperature. The temperature gives x through one cubic, and x then gives y through another.
 */
#include "Core/Types/XyyColor.h"

#include <algorithm>

namespace Core::Types {

// The cubic approximation of the Planckian locus by Kim et al.
XyyColor XyyColor::FromColorTemperature(float kelvin) {
    // The approximation holds only within this range.
    const float t = std::clamp(kelvin, 1667.0f, 25000.0f);
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float x = t < 4000 ? 877.6956f / t - 234358.9f / t2 - 2.661239e8f / t3 + 0.17991f
                             : 222.6347f / t + 2107037.9f / t2 - 3.0258469e9f / t3 + 0.24039f;

    const float x2 = x * x;
    const float x3 = x2 * x;
    // The cubic for y has three pieces, split at 2222 K and 4000 K.
    if (t < 2222)
        return {x, -1.1063814f * x3 - 1.3481102f * x2 + 2.18555832f * x - 0.20219683f, 1};
    if (t < 4000)
        return {x, -0.9549476f * x3 - 1.37418593f * x2 + 2.09137015f * x - 0.16748867f, 1};
    return {x, 3.081758f * x3 - 5.8733867f * x2 + 3.75112997f * x - 0.37001483f, 1};
}

XyyColor XyyColor::FromXyz(const Composite::Vector3f& xyz) {
    const float sum = xyz.x + xyz.y + xyz.z;
    // Avoids dividing by zero.
    if (sum == 0)
        return {0.3127266f, 0.3290231f, 0};
    return {xyz.x / sum, xyz.y / sum, xyz.y};
}

Composite::Vector3f XyyColor::ToXyz() const {
    if (y == 0)
        return {};
    // Undoes `FromXyz`: `Y / y` is the sum it divided by, and the third fraction is 1 - x - y.
    return {x * Y / y, Y, (1 - x - y) * Y / y};
}

} // namespace Core::Types
