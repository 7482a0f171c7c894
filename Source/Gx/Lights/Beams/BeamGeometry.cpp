/*
 * Derives a beam's cone and matrices from its source: the clamped angle gives the slope, the slope
 * the apex behind the lens, and from the apex follow the cone, the view and both projections.
 */
#include "Gx/Lights/Beams/BeamGeometry.h"

#include "Core/Types/Angles.h"
#include "Primitives/Projections.h"

namespace UI::Gx {

BeamGeometry::BeamGeometry(const Source& source)
    : Angle(source.Angle > LeastAngle ? std::min(source.Angle, GreatestAngle) : LeastAngle),
      Length(source.IsLaser ? 2000 : 500),
      LensDiameter(std::max(0.01f, source.ApertureExtent)),
      LensCenter(source.Origin * source.Transform) {
    using Core::Types::ToRadians;

    const float slope = std::tan(ToRadians(Angle) / 2);
    // A lens of 0.2 m at 90 degrees has slope 1, which puts the apex 0.1 m behind it.
    ApexDistance = LensDiameter / 2 / slope;

    const Vector3f direction = source.Transform.TransformDirection(source.Direction).Normalized();
    // A square image reaches √2 times as far at its corners, and the cone has to hold them.
    const float halfAngle = std::atan(source.IsCircular ? slope : std::numbers::sqrt2_v<float> * slope);
    Cone = {LensCenter - direction * ApexDistance, direction, std::sin(halfAngle), std::cos(halfAngle)};

    View = Matrix4f::LookAt(Cone.Apex, LensCenter + direction * Length, source.Transform.TransformDirection(source.Up));
    const auto project = [this](float angle) {
        return PerspectiveProjection(ToRadians(angle), 1, ApexDistance, ApexDistance + Length);
    };
    Projection = project(Angle);
    ShadowProjection = source.IsLaser ? project(Angle + 0.5f) : Projection;
}

Matrix4f BeamGeometry::TextureBias() {
    return Matrix4f::Scaling(0.5f, -0.5f, 1) * Matrix4f::Translation(0.5f, 0.5f, 0);
}

} // namespace UI::Gx
