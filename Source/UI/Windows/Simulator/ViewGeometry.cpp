/*
 * Converts pixels to rays, points and movements in the world. The sizes all derive from the height
 * seen at a distance of 1, scaled by the focal distance where a plane is meant. Pixels count
 * downwards while the camera's second axis points up, hence the changes of sign.
 */
#include "UI/Windows/Simulator/ViewGeometry.h"

#include "Core/Types/Angles.h"

#include <cmath>

namespace UI::Windows {

// Also finds planes behind the origin. From (0, 10, 0) along (0, -2, 0) to the plane y = 0,
// `approach` is -2 and the quotient -5, which gives (0, 0, 0).
std::optional<Vector3f> ViewGeometry::Ray::Intersect(const Core::Types::Composite::Plane& plane) const {
    const float approach = Dot(plane.Normal, Direction);
    if (std::abs(approach) < 1e-6f)
        return std::nullopt;
    return Origin - Direction * (plane.DistanceTo(Origin) / approach);
}

float ViewGeometry::GetHeightPerDistance() const {
    return 2 * std::tan(Core::Types::ToRadians(VerticalFieldOfView) / 2);
}

// At 90 degrees and a focal distance of 10, a view of 800 x 400 shows 40 by 20. Without a height
// the width is 1, which avoids a division by zero.
Vector2f ViewGeometry::GetFocalPlaneSize() const {
    const float height = Frame.FocalDistance * GetHeightPerDistance();
    return {Size.y != 0 ? Size.x * height / Size.y : 1, height};
}

std::optional<ViewGeometry::PlaneAxes> ViewGeometry::GetPlaneAxes() const {
    switch (Kind) {
    case Gx::ViewKinds::Top: return PlaneAxes{0, 2};
    case Gx::ViewKinds::Front: return PlaneAxes{0, 1};
    case Gx::ViewKinds::Side: return PlaneAxes{2, 1};
    default: return std::nullopt;
    }
}

ViewGeometry::Ray ViewGeometry::GetPixelRay(Vector2i pixel) const {
    // The half aims at the pixel's centre: in 800 x 600, pixel (0, 0) gives (-399.5, 299.5).
    const Vector3f fromCenter{pixel.x + 0.5f - Size.x / 2.0f, Size.y / 2.0f - pixel.y - 0.5f, 0};
    if (Kind == Gx::ViewKinds::Perspective) {
        const Vector3f ahead{0, 0, -Size.y / GetHeightPerDistance()};
        return {Frame.GetPosition(), Frame.Transformation.TransformDirection(fromCenter + ahead)};
    }
    // Outside perspective all rays are parallel, so the pixel moves the origin and not the
    // direction.
    const float pixelSize = GetFocalPlaneSize().y / std::max(Size.y, 1);
    return {(fromCenter * pixelSize) * Frame.Transformation, GetForward()};
}

Vector3f ViewGeometry::IntersectViewPlane(Vector2i pixel, const Vector3f& point) const {
    const Vector3f normal = -GetForward().Normalized();
    // A ray along the plane yields a default vector, which callers cannot tell from a hit.
    return GetPixelRay(pixel).Intersect({normal, -Dot(normal, point)}).value_or(Vector3f());
}

Vector3f ViewGeometry::PixelToStandardViewPoint(Vector2i pixel, const Vector3f& point) const {
    Vector3f result = point;
    if (const auto axes = GetPlaneAxes()) {
        const Vector3f underPixel = Frame.GetFocusPoint() + PixelDeltaToWorld(pixel - Size / 2);
        result[axes->Horizontal] = underPixel[axes->Horizontal];
        result[axes->Vertical] = underPixel[axes->Vertical];
    }
    return result;
}

Vector3f ViewGeometry::PixelDeltaToWorld(Vector2i delta) const {
    const float pixelSize = GetFocalPlaneSize().y / std::max(Size.y, 1);
    // With 0.05 metres per pixel, a delta of (10, 20) in the front view gives (0.5, -1, 0).
    const float right = delta.x * pixelSize;
    const float down = delta.y * pixelSize;
    switch (Kind) {
    case Gx::ViewKinds::Top: return {right, 0, down};
    case Gx::ViewKinds::Front: return {right, -down, 0};
    case Gx::ViewKinds::Side: return {0, -down, right};
    default: return Frame.Transformation.TransformDirection({right, -down, 0});
    }
}

} // namespace UI::Windows
