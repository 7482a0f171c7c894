#pragma once

#include "Core/Types/Composite/Vector3f.h"

#include <array>

namespace Core::Types::Composite {

/// The points p with `Dot(Normal, p) + Offset` = 0. The normal points to the inner side.
struct Plane {
    Vector3f Normal;
    float Offset = 0;

    /// Negative behind the plane.
    constexpr float DistanceTo(const Vector3f& point) const { return Dot(Normal, point) + Offset; }

    constexpr bool operator==(const Plane&) const = default;
};

/// The planes of a view volume: left, right, bottom, top, near, far.
using Frustum = std::array<Plane, 6>;

enum class PointLocations { Boundary = 0, Inside = 1, Outside = 2 };

/// The plane from whose inner side the three points run counter-clockwise.
Plane PlaneFromPoints(const Vector3f& first, const Vector3f& second, const Vector3f& third);

PointLocations ClassifyPointAgainstPlanes(const Frustum& planes, const Vector3f& point, float tolerance);

} // namespace Core::Types::Composite
