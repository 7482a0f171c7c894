#pragma once

#include "Model/Base/Scene/Cameras/CameraFrame.h"
#include "UI/Support/Navigation/NavigationModes.h"

namespace Model::Base {
class Camera;
}

namespace UI::Support {

/// What the navigator's drags and wheel steps do to a camera. Lengths are pixels of a view of `viewSize`. Each call
/// takes the document lock that it needs, and none records undo.
class CameraNavigation final {
public:
    explicit CameraNavigation(Model::Base::Camera& camera) : m_camera(camera) {}

    /// Takes the snapshot on which the steps of `Navigate` add up.
    void Begin();

    /// With `snapsToStandardViews`, an orbit that comes near the top, front or side view shows it exactly.
    void Navigate(NavigationModes mode, Vector2i delta, Vector2i viewSize, bool snapsToStandardViews);

    /// A positive amount is forwards. In free flight the focus point comes along.
    void Zoom(NavigationModes mode, int amount, Vector2i viewSize);

    /// Goes towards the point of the focal plane that lies under `cursor`.
    void ZoomToCursor(Vector2i cursor, int steps, Vector2i viewSize);

private:
    /// The metres that a pixel covers on the focal plane.
    float GetPixelSize(Vector2i viewSize) const;

    Model::Base::Camera& m_camera;
    Model::Base::CameraFrame m_snapshot;
};

} // namespace UI::Support
