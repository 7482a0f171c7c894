/*
 * Checks camera geometry by hand-worked positions: the frame's axes, focus and orbit first, then
 * the camera that keeps its focal distance within limits. The third axis points backward, from the
 * focus to the eye.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Tests/Support/VectorMatchers.h"

namespace Model::Base {
namespace {

using namespace Tests;
using Core::Types::HalfPi;
using Core::Types::ToRadians;

// Straight above or below the target the horizon is undefined, so the last two cases fix the right
// axis at +x.
TEST(CameraFrame, LooksAtATargetWithALevelHorizon) {
    const struct {
        Vector3f Eye, Right, Up, Backward;
    } cases[] = {
        {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{-5, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {{0, 3, 4}, {1, 0, 0}, {0, 0.8f, -0.6f}, {0, 0.6f, 0.8f}},
        {{0, 5, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, -5, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    };
    for (const auto& [eye, right, up, backward] : cases) {
        CameraFrame frame;
        frame.LookAt(eye, {});
        EXPECT_THAT(frame.Transformation, IsNearMatrix(Matrix4f::FromAxes(right, up, backward, eye)));
        EXPECT_FLOAT_EQ(frame.FocalDistance, 5);
    }
}

// A fresh frame has its eye at (0, 0, 20) and its focus at the origin. After the quarter turn,
// right is -z, so panning by 2 and 3 leads to (0, 3, 18).
TEST(CameraFrame, OrbitsAboutTheFocusAndTurnsAboutTheEye) {
    CameraFrame frame;
    frame.Orbit(HalfPi, 0);
    EXPECT_THAT(frame.GetPosition(), IsNear({20, 0, 0}));
    frame.Orbit(0, HalfPi);
    EXPECT_THAT(frame.GetPosition(), IsNear({0, 20, 0}));
    EXPECT_THAT(frame.GetFocusPoint(), IsNear({}));

    frame = {};
    frame.Turn(HalfPi, 0);
    EXPECT_THAT(frame.GetFocusPoint(), IsNear({-20, 0, 20}));
    frame.Pan(2, 3);
    EXPECT_THAT(frame.GetPosition(), IsNear({0, 3, 18}));
}

TEST(CameraFrame, SnapsOnlyWithinTheTolerance) {
    CameraFrame frame;
    frame.LookAt({1, 12, 3}, {1, 2, 3});
    const CameraFrame top = frame;
    // Two degrees off the top view lies outside a tolerance of one degree and inside one of three.
    frame.Orbit(0, ToRadians(2));
    const CameraFrame tilted = frame;

    frame.SnapToStandardView(ToRadians(1));
    EXPECT_EQ(frame.Transformation, tilted.Transformation);
    frame.SnapToStandardView(ToRadians(3));
    EXPECT_THAT(frame.Transformation, IsNearMatrix(top.Transformation));
    EXPECT_EQ(frame.Transformation.GetAxis(2), Vector3f(0, 1, 0));
}

TEST(CameraNavigation, KeepsTheFocalDistanceInRange) {
    Camera camera(nullptr);
    camera.SetOrbit(Matrix4f::RotationY(HalfPi), {0, 1, 0}, 10);
    // Distances of 0.05 and 2500 are refused, as is the dolly that would leave 10 - 9.95 = 0.05,
    // so the eye stays at x = 10.
    camera.SetOrbit({}, {}, 0.05f);
    camera.SetOrbit({}, {}, 2500);
    camera.Dolly(-9.95f);
    EXPECT_THAT(camera.GetPosition(), IsNear({10, 1, 0}));

    camera.Dolly(-4);
    EXPECT_THAT(camera.GetPosition(), IsNear({6, 1, 0}));
    EXPECT_THAT(camera.GetFocusPoint(), IsNear({0, 1, 0}));
    // Moves eye and focus together, to x = 8 and 2, so the distance stays 6 and the side view
    // lands at 2 - 6 = -4.
    camera.MoveAlongView(2);
    EXPECT_THAT(camera.GetFocusPoint(), IsNear({2, 1, 0}));
    EXPECT_THAT(camera.GetFocusPoint() * camera.GetViewMatrix(), IsNear({0, 0, -6}));
    camera.ViewFromSide();
    EXPECT_THAT(camera.GetPosition(), IsNear({-4, 1, 0}));
}

} // namespace
} // namespace Model::Base
