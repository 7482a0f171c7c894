/*
 * Computes how a camera frame moves, without touching a document. `Orbit` and `Turn` share one
 * rotation and differ in the pivot, while the standard views and snapping go through `LookAt`,
 * which rebuilds the axes from an eye and a target.
 */
#include "Model/Base/Scene/Cameras/CameraFrame.h"

#include <algorithm>

namespace Model::Base {

namespace {

// `Backward` points from the focus point to the eye, the frame's z axis. Both axes are unit
// vectors.
struct StandardView {
    UI::Gx::ViewKinds Kind;
    Vector3f Backward;
    Vector3f Up;
};

constexpr StandardView TopView{UI::Gx::ViewKinds::Top, {0, 1, 0}, {0, 0, -1}};
constexpr StandardView FrontView{UI::Gx::ViewKinds::Front, {0, 0, 1}, {0, 1, 0}};
constexpr StandardView SideView{UI::Gx::ViewKinds::Side, {-1, 0, 0}, {0, 1, 0}};

const StandardView* FindNearView(const Matrix4f& eye, float tolerance) {
    for (const StandardView* view : {&TopView, &FrontView, &SideView}) {
        if (eye.GetAxis(2).AngleTo(view->Backward) < tolerance && eye.GetAxis(1).AngleTo(view->Up) < tolerance)
            return view;
    }
    return nullptr;
}

// The focus point is read first, because `LookAt` overwrites the frame it is computed from.
void TakeView(CameraFrame& frame, const StandardView& view) {
    const Vector3f focus = frame.GetFocusPoint();
    frame.LookAt(focus + frame.FocalDistance * view.Backward, focus);
}

// Pitch turns about the eye's right axis and comes before yaw, which turns about the world's y
// axis; a level horizon therefore stays level. The focal distance must not be zero, or there is no
// right axis.
void RotateFrame(CameraFrame& frame, const Vector3f& pivot, float yaw, float pitch) {
    const Vector3f right = Cross(frame.Transformation.GetAxis(1), frame.GetPosition() - frame.GetFocusPoint());
    frame.Transformation = frame.Transformation * Matrix4f::Translation(-pivot) *
                           Matrix4f::RotationAxisAngle(right.Normalized(), pitch) * Matrix4f::RotationY(yaw) *
                           Matrix4f::Translation(pivot);
}

} // namespace

void CameraFrame::LookAt(const Vector3f& eye, const Vector3f& target) {
    const Vector3f forward = (target - eye).Normalized();
    if (forward.x != 0 || forward.z != 0) {
        // The forward direction turned a quarter within the ground plane: (0, 0, -1) gives (1, 0,
        // 0).
        const Vector3f right = Vector3f(-forward.z, 0, forward.x).Normalized();
        Transformation = Matrix4f::FromAxes(right, Cross(right, forward).Normalized(), -forward, eye);
    } else {
        // A vertical view has no horizontal part to derive the right axis from, so the world's x
        // is used. Looking down puts -z at the top, as `TopView` expects.
        Transformation = Matrix4f::FromAxes({1, 0, 0}, {0, 0, forward.y < 0 ? -1.0f : 1.0f}, {0, -forward.y, 0}, eye);
    }
    FocalDistance = Distance(eye, target);
}

void CameraFrame::Orbit(float yaw, float pitch) {
    RotateFrame(*this, GetFocusPoint(), yaw, pitch);
}

void CameraFrame::Turn(float yaw, float pitch) {
    RotateFrame(*this, GetPosition(), yaw, pitch);
}

void CameraFrame::Pan(float right, float up) {
    // Multiplied from the left to follow the frame's own axes. The focus point moves along.
    Transformation.PreMultiply(Matrix4f::Translation(right, up, 0));
}

std::optional<UI::Gx::ViewKinds> CameraFrame::FindStandardView(float tolerance) const {
    const StandardView* view = FindNearView(Transformation, tolerance);
    return view ? std::optional(view->Kind) : std::nullopt;
}

void CameraFrame::SnapToStandardView(float tolerance) {
    if (const StandardView* view = FindNearView(Transformation, tolerance))
        TakeView(*this, *view);
}

void CameraFrame::SetTopView() {
    TakeView(*this, TopView);
}

void CameraFrame::SetFrontView() {
    TakeView(*this, FrontView);
}

void CameraFrame::SetSideView() {
    TakeView(*this, SideView);
}

} // namespace Model::Base
