#pragma once

#include <cmath>

namespace Core::Types {

/// The remainder of `a` / `b`, with the sign of `a`, or 0 when `a` is within `tolerance` of a multiple of `b`.
inline double FuzzyRemainder(double a, double b, double tolerance) {
    const double remainder = std::fmod(a, b);
    return std::abs(remainder) < tolerance || std::abs(remainder) > b - tolerance ? 0 : remainder;
}

} // namespace Core::Types
