/*
 * Gives four floats value arithmetic in which w is treated like the other three components. No
 * operation divides by w or resets it, so callers that mean a point must do so themselves.
 * Matrix4f builds its rows from these vectors and hands its rows and columns back as them.
 */
#pragma once

#include "Core/Types/Composite/Vector3f.h"

namespace Core::Types::Composite {

/// A homogeneous point, a row or column of a matrix, or a colour with alpha.
struct Vector4f {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4f() = default;
    constexpr Vector4f(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // The w decides how a matrix treats the vector: 1 takes in the translation row, 0 leaves it
    // out.
    constexpr Vector4f(const Vector3f& xyz, float w) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

    // Drops w without dividing by it, so (2, 4, 6, 2) gives (2, 4, 6).
    constexpr Vector3f Xyz() const { return {x, y, z}; }

    constexpr Vector4f operator-() const { return {-x, -y, -z, -w}; }
    // Adds w too: the sum of two points with w = 1 has w = 2.
    constexpr Vector4f operator+(const Vector4f& other) const {
        return {x + other.x, y + other.y, z + other.z, w + other.w};
    }
    constexpr Vector4f operator-(const Vector4f& other) const {
        return {x - other.x, y - other.y, z - other.z, w - other.w};
    }
    constexpr Vector4f operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    constexpr Vector4f operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }

    constexpr Vector4f& operator+=(const Vector4f& other) { return *this = *this + other; }
    constexpr Vector4f& operator*=(float factor) { return *this = *this * factor; }

    constexpr bool operator==(const Vector4f&) const = default;
};

constexpr Vector4f operator*(float factor, const Vector4f& vector) {
    return vector * factor;
}
constexpr float Dot(const Vector4f& a, const Vector4f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

} // namespace Core::Types::Composite
