#pragma once

#include "Core/Types/Composite/Vector3f.h"

#include <array>

namespace Core::Types::Composite {

struct Matrix4f;

/// A triangle, counter-clockwise from its front, with a normal at each corner. The 72 bytes are also the stored form.
struct Polygon3f {
    std::array<Vector3f, 3> Vertices{};
    std::array<Vector3f, 3> Normals{};

    /// A triangle with its face's normal at every corner.
    static Polygon3f Flat(const Vector3f& first, const Vector3f& second, const Vector3f& third);

    /// Moves the corners. The normals turn with them, or become the new face's with `recomputeNormal`.
    void Transform(const Matrix4f& matrix, bool recomputeNormal);

    /// Gives every corner the face's normal, which is zero for a triangle without area.
    void ComputeFlatNormal();

    constexpr bool operator==(const Polygon3f&) const = default;
};

static_assert(sizeof(Polygon3f) == 72);

} // namespace Core::Types::Composite
