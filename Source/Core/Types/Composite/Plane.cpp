/*
 * Builds a plane through three points and sorts a point against six planes.
 */
#include "Core/Types/Composite/Plane.h"

namespace Core::Types::Composite {

Plane PlaneFromPoints(const Vector3f& first, const Vector3f& second, const Vector3f& third) {
    const Vector3f normal = Cross(second - first, third - first).Normalized();
    return {normal, -Dot(normal, first)};
}

PointLocations ClassifyPointAgainstPlanes(const Frustum& planes, const Vector3f& point, float tolerance) {
    auto location = PointLocations::Inside;
    for (const Plane& plane : planes) {
        const float distance = plane.DistanceTo(point);
        // One plane behind settles the answer at once, while Boundary must wait because a later
        // plane may still put the point outside.
        if (distance < -tolerance)
            return PointLocations::Outside;
        // Strict, so with tolerance 0 a point exactly on a plane counts as Inside.
        if (std::abs(distance) < tolerance)
            location = PointLocations::Boundary;
    }
    return location;
}

} // namespace Core::Types::Composite
