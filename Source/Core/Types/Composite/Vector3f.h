#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Core::Types::Composite {

struct Matrix4f;

/// A point or direction in right-handed space (metres, y up), or the three channels of a colour.
struct Vector3f {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3f() = default;
    constexpr Vector3f(float x, float y, float z) : x(x), y(y), z(z) {}

    /// x, y and z for 0, 1 and 2.
    constexpr float& operator[](std::size_t axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](std::size_t axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    constexpr float MinComponent() const { return std::min(std::min(x, y), z); }
    constexpr float MaxComponent() const { return std::max(std::max(x, y), z); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    /// Of length 1; a zero vector stays zero.
    [[nodiscard]] Vector3f Normalized() const {
        const float length = Length();
        return length != 0 ? *this / length : *this;
    }
    void Normalize() { *this = Normalized(); }

    /// As a point, so with the translation. The same as `point * matrix`.
    [[nodiscard]] Vector3f Transformed(const Matrix4f& matrix) const;
    void Transform(const Matrix4f& matrix) { *this = Transformed(matrix); }

    /// In radians from 0 to pi; 0 when either vector is zero.
    float AngleTo(const Vector3f& other) const;

    /// Turns this point about the line through `centre` along `axis` (of any length), by the right-hand rule.
    void RotateAroundAxis(const Vector3f& axis, float radians, const Vector3f& centre);

    Vector3f ClosestPointOnSegment(const Vector3f& start, const Vector3f& end) const;

    /// -1, 0 or 1 by the first component that differs by `tolerance` or more.
    static int CompareFuzzy(const Vector3f& a, const Vector3f& b, float tolerance);

    constexpr Vector3f operator-() const { return {-x, -y, -z}; }
    constexpr Vector3f operator+(const Vector3f& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3f operator-(const Vector3f& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3f operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3f operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }

    /// Component by component.
    constexpr Vector3f operator*(const Vector3f& other) const { return {x * other.x, y * other.y, z * other.z}; }
    constexpr Vector3f operator/(const Vector3f& other) const { return {x / other.x, y / other.y, z / other.z}; }

    constexpr Vector3f& operator+=(const Vector3f& other) { return *this = *this + other; }
    constexpr Vector3f& operator-=(const Vector3f& other) { return *this = *this - other; }
    constexpr Vector3f& operator*=(const Vector3f& other) { return *this = *this * other; }
    constexpr Vector3f& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector3f& operator/=(float divisor) { return *this = *this / divisor; }

    constexpr bool operator==(const Vector3f&) const = default;
};

constexpr Vector3f operator*(float factor, const Vector3f& vector) {
    return vector * factor;
}
constexpr float Dot(const Vector3f& a, const Vector3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vector3f Cross(const Vector3f& a, const Vector3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(const Vector3f& a, const Vector3f& b) {
    return (a - b).Length();
}
constexpr Vector3f Lerp(const Vector3f& from, const Vector3f& to, float share) {
    return from + (to - from) * share;
}
constexpr Vector3f Min(const Vector3f& a, const Vector3f& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
constexpr Vector3f Max(const Vector3f& a, const Vector3f& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
inline Vector3f Abs(const Vector3f& vector) {
    return {std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)};
}

} // namespace Core::Types::Composite
