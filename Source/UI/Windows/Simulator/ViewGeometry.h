#pragma once

#include "Core/Types/Composite/Plane.h"
#include "Core/Types/Composite/Vector2f.h"
#include "Core/Types/Composite/Vector2i.h"
#include "Core/Vocabulary.h"
#include "Model/Base/Scene/Cameras/CameraFrame.h"
#include "Primitives/ViewModes.h"

#include <optional>

namespace UI::Windows {

/// Goes between the pixels of a view and the world, for one place of its camera.
struct ViewGeometry {
    struct Ray {
        Vector3f Origin;
        Vector3f Direction; ///< Of any length.

        /// Nothing for a plane that it runs along.
        std::optional<Vector3f> Intersect(const Core::Types::Composite::Plane& plane) const;
    };

    /// The world's axes, by index, that run across and up a standard view.
    struct PlaneAxes {
        std::size_t Horizontal;
        std::size_t Vertical;
    };

    Model::Base::CameraFrame Frame;
    float VerticalFieldOfView = 45; ///< Degrees.
    Vector2i Size;
    Gx::ViewKinds Kind = Gx::ViewKinds::Perspective;

    Vector3f GetForward() const { return -Frame.Transformation.GetAxis(2); }
    /// The height of what the view shows at a distance of 1.
    float GetHeightPerDistance() const;
    /// What the view shows of the focal plane, in metres.
    Vector2f GetFocalPlaneSize() const;
    /// Nothing outside the top, front and side view.
    std::optional<PlaneAxes> GetPlaneAxes() const;

    Ray GetPixelRay(Vector2i pixel) const;
    /// Where a pixel's ray meets the plane through `point` that faces the camera.
    Vector3f IntersectViewPlane(Vector2i pixel, const Vector3f& point) const;
    /// In a standard view, the point under a pixel at the depth of `point`. In any other, `point`.
    Vector3f PixelToStandardViewPoint(Vector2i pixel, const Vector3f& point) const;
    /// A movement on the focal plane. In a standard view it keeps exactly to the world's axes.
    Vector3f PixelDeltaToWorld(Vector2i delta) const;
};

} // namespace UI::Windows
