/*
 * Gives two floats value arithmetic, usable in constant expressions wherever no square root is
 * needed. The operators return new vectors and the compound forms assign those results back, so
 * each formula stands in one place. Lengths, normalizing and distances all build on LengthSquared.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Core::Types::Composite {

/// A point, direction or size in a plane.
struct Vector2f {
    float x = 0;
    float y = 0;

    constexpr Vector2f() = default;
    constexpr Vector2f(float x, float y) : x(x), y(y) {}

    // Enough for comparing lengths without a root: (3, 4) gives 25, and Length turns that into 5.
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }

    /// Of length 1; a zero vector stays zero.
    [[nodiscard]] Vector2f Normalized() const {
        const float length = Length();
        // Without the test a zero vector would become 0 / 0, which is NaN in both components.
        return length != 0 ? *this / length : *this;
    }

    constexpr Vector2f operator-() const { return {-x, -y}; }
    constexpr Vector2f operator+(Vector2f other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2f operator-(Vector2f other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2f operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2f operator/(float divisor) const { return {x / divisor, y / divisor}; }

    /// Component by component.
    constexpr Vector2f operator*(Vector2f other) const { return {x * other.x, y * other.y}; }
    constexpr Vector2f operator/(Vector2f other) const { return {x / other.x, y / other.y}; }

    constexpr Vector2f& operator+=(Vector2f other) { return *this = *this + other; }
    constexpr Vector2f& operator-=(Vector2f other) { return *this = *this - other; }
    constexpr Vector2f& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2f& operator/=(float divisor) { return *this = *this / divisor; }

    // Exact, so results that differ by rounding are unequal, and a vector holding NaN does not
    // equal itself.
    constexpr bool operator==(const Vector2f&) const = default;
};

constexpr Vector2f operator*(float factor, Vector2f vector) {
    return vector * factor;
}
constexpr float Dot(Vector2f a, Vector2f b) {
    return a.x * b.x + a.y * b.y;
}

/// Positive when `b` points to the left of `a`, with y up.
constexpr float Cross(Vector2f a, Vector2f b) {
    // For (1, 0) and (0, 1) this is 1; swapping the two gives -1, and parallel vectors give 0.
    return a.x * b.y - a.y * b.x;
}

inline float Distance(Vector2f a, Vector2f b) {
    return (a - b).Length();
}
// The share is not clamped: from 2 to 6, a share of 0.5 gives 4 and 1.5 gives 8.
constexpr Vector2f Lerp(Vector2f from, Vector2f to, float share) {
    return from + (to - from) * share;
}
// Works per component, so the result can be neither argument: (1, 5) and (3, 2) give (1, 2).
constexpr Vector2f Min(Vector2f a, Vector2f b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
constexpr Vector2f Max(Vector2f a, Vector2f b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace Core::Types::Composite
