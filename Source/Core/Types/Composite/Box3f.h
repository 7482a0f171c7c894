#pragma once

#include "Core/Types/Composite/Vector3f.h"

#include <array>

namespace Core::Types::Composite {

struct Matrix4f;

/// An axis-aligned box. It starts empty, which is not the same as a box around one point.
struct Box3f {
    Vector3f Min;
    Vector3f Max;
    bool Valid = false; ///< False for an empty box, whose corners mean nothing.

    constexpr Box3f() = default;
    constexpr Box3f(const Vector3f& min, const Vector3f& max) : Min(min), Max(max), Valid(true) {}

    constexpr Vector3f GetSize() const { return Max - Min; }
    constexpr Vector3f GetCenter() const { return (Min + Max) * 0.5f; }

    /// Bits 0, 1 and 2 of a corner's index choose the greater x, y and z.
    std::array<Vector3f, 8> GetCorners() const;

    /// Grows to hold the point.
    void Add(const Vector3f& point) { Merge({point, point}); }

    /// Grows to hold the other box.
    void Merge(const Box3f& other);

    /// Moves every face outwards, or inwards for a negative amount.
    void Inflate(float amount);

    /// The box around the transformed corners.
    [[nodiscard]] Box3f Transformed(const Matrix4f& matrix) const;

    constexpr bool operator==(const Box3f&) const = default;
};

} // namespace Core::Types::Composite
