/*
 * Turns pixels of dragging and wheel steps into camera motion. Begin copies the camera's frame;
 * Navigate adds each step to that copy and writes the result to the camera, so Begin must come
 * before a series of Navigate calls. Zoom and ZoomToCursor move the camera itself and leave the
 * copy alone, so a drag after them needs a new Begin.
 */
#include "UI/Support/Navigation/CameraNavigation.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Scene/Cameras/Camera.h"

namespace UI::Support {
namespace {

// A drag of 180 pixels orbits by 90 degrees, or turns the view by 45 when looking around.
constexpr float OrbitPerPixel = Core::Types::ToRadians(0.5f);
constexpr float LookAroundPerPixel = Core::Types::ToRadians(0.25f);
constexpr float StandardViewTolerance = Core::Types::ToRadians(3.5f);

} // namespace

float CameraNavigation::GetPixelSize(Vector2i viewSize) const {
    const float halfAngle = Core::Types::ToRadians(m_camera.VerticalFieldOfView.Get()) / 2;
    // Callers hold the document lock. With a 90 degree field of view, a focal distance of 10 and a
    // height of 1000 pixels this is 2 * 10 * 1 / 1000 = 0.02. A view without height gives 0, so
    // nothing pans or zooms.
    return viewSize.y > 0 ? 2 * m_camera.GetFocalDistance() * std::tan(halfAngle) / viewSize.y : 0;
}

void CameraNavigation::Begin() {
    const Model::Base::ReadGuard guard(m_camera.GetDocument());
    m_snapshot = m_camera.GetFrame();
}

void CameraNavigation::Navigate(NavigationModes mode, Vector2i delta, Vector2i viewSize, bool snapsToStandardViews) {
    const Model::Base::WriteGuard guard(m_camera.GetDocument());
    if (mode == NavigationModes::Orbit)
        m_snapshot.Orbit(-delta.x * OrbitPerPixel, delta.y * OrbitPerPixel);
    else if (mode == NavigationModes::LookAround)
        m_snapshot.Turn(delta.x * LookAroundPerPixel, -delta.y * LookAroundPerPixel);
    else
        m_snapshot.Pan(-delta.x * GetPixelSize(viewSize), delta.y * GetPixelSize(viewSize));

    // The snapshot stays unsnapped, or a slow drag could never leave a standard view.
    Model::Base::CameraFrame shown = m_snapshot;
    if (mode == NavigationModes::Orbit && snapsToStandardViews)
        shown.SnapToStandardView(StandardViewTolerance);
    m_camera.Transformation.Set(shown.Transformation, Model::Base::WithoutUndo);
}

void CameraNavigation::Zoom(NavigationModes mode, int amount, Vector2i viewSize) {
    const Model::Base::WriteGuard guard(m_camera.GetDocument());
    const float backwards = -amount * GetPixelSize(viewSize);
    if (mode == NavigationModes::FreeFlight)
        m_camera.MoveAlongView(backwards);
    else
        m_camera.Dolly(backwards);
}

void CameraNavigation::ZoomToCursor(Vector2i cursor, int steps, Vector2i viewSize) {
    const Model::Base::WriteGuard guard(m_camera.GetDocument());
    const Model::Base::CameraFrame frame = m_camera.GetFrame();
    const Vector3f eye = frame.GetPosition();
    const Vector3f focus = frame.GetFocusPoint();
    const float pixelSize = GetPixelSize(viewSize);

    // Counted from the view's centre: in an 800 by 600 view the cursor (500, 200) is (100, -100)
    // pixels away. The next line negates y, since pixels count downwards.
    const Vector2f offset = (cursor.ToFloat() - viewSize.ToFloat() / 2) * pixelSize;
    const Vector3f underCursor = focus + frame.Transformation.TransformDirection({offset.x, -offset.y, 0});
    const Vector3f newEye = eye + (underCursor - eye).Normalized() * (pixelSize * steps);
    const Vector3f forwards = (focus - eye).Normalized();
    // While the eye stays in front of the focal plane, this depth leaves that plane where it was,
    // even when the eye also moves sideways. From 10 metres away, a step of 1 towards the centre
    // gives 9 and the same focus point.
    const float distance = std::abs(Dot(newEye - focus, forwards));

    Matrix4f rotation = frame.Transformation;
    rotation.SetTranslation({});
    m_camera.SetOrbit(rotation, newEye + forwards * distance, distance);
}

} // namespace UI::Support
