#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Gx/Lights/Shadows/LightCone.h"

namespace UI::Gx {

/// Where a beam is and how wide, in world space and metres.
struct BeamGeometry {
    // Degrees.
    static constexpr float LeastAngle = 0.01f;
    static constexpr float GreatestAngle = 178;

    struct Source {
        Matrix4f Transform; ///< From the space of the next three to the world.
        Vector3f Origin;
        Vector3f Direction{0, -1, 0};
        Vector3f Up{0, 0, -1};
        float Angle = 0; ///< The full cone in degrees, as widened by frost and prisms.
        float ApertureExtent = 0;
        bool IsCircular = false;
        bool IsLaser = false;
    };

    BeamGeometry() = default;
    explicit BeamGeometry(const Source& source);

    /// The map from clip space to texture coordinates.
    static Matrix4f TextureBias();

    float Angle = 0; ///< Degrees.
    float Length = 0;
    float LensDiameter = 0;
    float ApexDistance = 0;
    Vector3f LensCenter;
    LightCone Cone; ///< Around all of the light.
    Matrix4f View;
    Matrix4f Projection;
    Matrix4f ShadowProjection; ///< A little wider for a laser, whose rays run along the rim.
};

} // namespace UI::Gx
