/*
 * Gives pairs of 32-bit integers the same value arithmetic as Vector2f, with ToFloat as the way
 * over to it. Sums and products must fit in 32 bits, since signed overflow is undefined.
 */
#pragma once

#include "Core/Types/Composite/Vector2f.h"

#include <cstdint>

namespace Core::Types::Composite {

/// A position, or a width and height, in whole pixels or cells.
struct Vector2i {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    // Exact up to 16777216 in size; beyond that a float cannot hold every integer, and 16777217
    // becomes 16777216.
    constexpr Vector2f ToFloat() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr Vector2i operator-() const { return {-x, -y}; }
    constexpr Vector2i operator+(Vector2i other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2i operator-(Vector2i other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2i operator*(std::int32_t factor) const { return {x * factor, y * factor}; }
    // Rounds towards zero, so -7 / 2 gives -3, not -4. The divisor must not be 0.
    constexpr Vector2i operator/(std::int32_t divisor) const { return {x / divisor, y / divisor}; }

    constexpr Vector2i& operator+=(Vector2i other) { return *this = *this + other; }
    constexpr Vector2i& operator-=(Vector2i other) { return *this = *this - other; }

    constexpr bool operator==(const Vector2i&) const = default;
};

constexpr Vector2i Min(Vector2i a, Vector2i b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
constexpr Vector2i Max(Vector2i a, Vector2i b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace Core::Types::Composite
