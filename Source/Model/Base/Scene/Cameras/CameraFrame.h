#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"
#include "Primitives/ViewModes.h"

#include <optional>

namespace Model::Base {

/// Where a camera stands and what it looks at, as a value that navigation works on. Angles are in radians.
struct CameraFrame {
    /// The eye's axes and position: x is to the right, y is up, and it looks along -z.
    Matrix4f Transformation = Matrix4f::Translation(0, 0, 20);

    /// Metres from the eye to the focus point.
    float FocalDistance = 20;

    Vector3f GetPosition() const { return Transformation.GetTranslation(); }
    Vector3f GetFocusPoint() const { return GetPosition() - FocalDistance * Transformation.GetAxis(2); }

    /// Keeps the horizon level, and focuses on the target.
    void LookAt(const Vector3f& eye, const Vector3f& target);

    /// About the focus point and about the eye. `yaw` turns about the world's y axis; a positive `pitch` looks down.
    void Orbit(float yaw, float pitch);
    void Turn(float yaw, float pitch);

    /// Along the frame's own x and y axes.
    void Pan(float right, float up);

    /// `Top`, `Front` or `Side` when the y and z axes both lie within `tolerance` of that view's.
    std::optional<UI::Gx::ViewKinds> FindStandardView(float tolerance) const;
    void SnapToStandardView(float tolerance);

    // These keep the focus point and the distance.

    void SetTopView();
    void SetFrontView();
    void SetSideView();
};

} // namespace Model::Base
