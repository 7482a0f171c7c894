/*
 * Defines float circle constants and converts between degrees and radians, so 180 degrees becomes
 * Pi.
 */
#pragma once

#include <numbers>

namespace Core::Types {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float HalfPi = Pi / 2;
inline constexpr float TwoPi = Pi * 2;

constexpr float ToRadians(float degrees) {
    return degrees * (Pi / 180);
}

constexpr float ToDegrees(float radians) {
    return radians * (180 / Pi);
}

} // namespace Core::Types
