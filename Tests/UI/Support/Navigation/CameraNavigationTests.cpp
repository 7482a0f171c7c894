/*
 * Checks how mouse distances in pixels turn into camera positions, with a view of 800 x 600 pixels
 * and a camera that starts at (0, 0, 20) and looks at the origin.
 */
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/VectorMatchers.h"
#include "UI/Support/Navigation/CameraNavigation.h"

namespace UI::Support {
namespace {

using Tests::IsNear;

class CameraNavigationTest : public Tests::ProjectTest {
protected:
    static constexpr Vector2i Size{800, 600};

    CameraNavigationTest() { Reset(); }

    void Reset() {
        // The frame is set before the gesture begins, so that the new gesture starts from the
        // reset camera.
        camera.SetFrame({});
        navigation.Begin();
    }

    Model::Base::Camera camera{&project};
    CameraNavigation navigation{camera};
};

TEST_F(CameraNavigationTest, DragsOrbitPanAndLookAround) {
    navigation.Navigate(NavigationModes::Orbit, {6, 0}, Size, true);
    EXPECT_THAT(camera.GetPosition(), IsNear({0, 0, 20})) << "3 degrees snap back";
    // Distances add up before snapping: 6 + 2 pixels make 4 degrees, and 20 * sin 4° is about
    // 1.395. Going on from the snapped angle would give 1 degree.
    navigation.Navigate(NavigationModes::Orbit, {2, 0}, Size, true);
    EXPECT_LT(camera.GetPosition().x, -1.3f);
    navigation.Navigate(NavigationModes::Orbit, {172, 0}, Size, false);
    EXPECT_THAT(camera.GetPosition(), IsNear({-20, 0, 0}, 1e-3f));

    Reset();
    navigation.Navigate(NavigationModes::FreeFlight, {100, 0}, Size, true);
    // At distance 20 a view angle of 45 degrees shows a height of 2 * 20 * tan 22.5° = 16.568, and
    // 100 of 600 pixels are 2.7614 of it.
    EXPECT_THAT(camera.GetPosition(), IsNear({-2.7614f, 0, 20}, 1e-3f));

    Reset();
    navigation.Navigate(NavigationModes::LookAround, {360, 0}, Size, true);
    EXPECT_THAT(camera.GetFocusPoint(), IsNear({-20, 0, 20}, 1e-3f));
}

TEST_F(CameraNavigationTest, ZoomsGoTowardsTheFocusOrTheCursor) {
    navigation.Zoom(NavigationModes::Orbit, 80, Size);
    EXPECT_NEAR(camera.GetFocalDistance(), 17.7909f, 1e-3f);

    Reset();
    navigation.Zoom(NavigationModes::FreeFlight, 80, Size);
    EXPECT_THAT(camera.GetFocusPoint(), IsNear({0, 0, -2.2091f}, 1e-3f));

    Reset();
    navigation.ZoomToCursor({600, 300}, 80, Size);
    // The step is 80 / 600 * 16.568 = 2.2091, taken along the ray through the cursor. That ray
    // runs 0.27614 sideways for each 1 forward, which splits the step into 0.5880 and 2.1294.
    EXPECT_THAT(camera.GetPosition(), IsNear({0.5880f, 0, 17.8706f}, 1e-3f));
}

} // namespace
} // namespace UI::Support
