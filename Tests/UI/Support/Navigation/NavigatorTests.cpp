/*
 * Drives a navigator with mouse and key events and compares the calls it makes on its handler,
 * which is the test fixture itself. Drawing comes first in most tests, because a press is matched
 * against the areas that the last frame laid out. The handler writes its calls down as text or
 * keeps the last plane and factors, and a few tests render the primitives to look at single
 * pixels. Gestures last from press to release, so a test ends one before it starts the next.
 */
#include "Core/Types/Angles.h"
#include "Tests/Support/Graphics/RenderPrimitives.h"
#include "UI/Support/Navigation/Navigator.h"

#include <gmock/gmock.h>

namespace UI::Support {
namespace {

using Core::Types::ToRadians;
using Core::Windows::KeyCode;
using Core::Windows::Rect2i;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using Buttons = Navigator::Buttons;
using Feature = Navigator::Feature;
using States = Navigator::ToolStates;
using enum Navigator::MouseKind;

constexpr Navigator::Modifiers Shift{.Shift = true};
constexpr Navigator::Modifiers Control{.Control = true};

/// A front view of 800 x 600 pixels, 10 to the metre. The selection's frame runs from (350, 250) to (450, 350).
class NavigatorTest : public testing::Test, protected NavigatorHandler {
protected:
    NavigatorTest() {
        navigator.Modes = NavigationModeTable::ForView(false);
        // In pixels the box runs from 364 to 436 across and from 264 to 336 down. The frame drawn
        // around it lies 14 pixels further out.
        navigator.Target.Box = {{-3.6f, -3.6f, -1}, {3.6f, 3.6f, 1}};
    }

    void Draw(std::uint32_t features) {
        navigator.Features = features;
        // The buffer is emptied first, so that a picture shows this frame alone.
        buffer.Clear();
        navigator.DrawSelectionOverlay(view, buffer);
        navigator.DrawOverlay(view, buffer);
    }

    Tests::Picture Render(const std::string& name) {
        Draw(navigator.Features);
        const Tests::Picture picture = Tests::RenderPrimitives(buffer, 800, 600, view.IsPlot ? 1 : 0);
        picture.Save(name);
        return picture;
    }

    void LookFrom(const Vector3f& eye) {
        // This is the part of the vertical axis that stands at right angles to the line of sight.
        // The eye must not lie on the vertical axis, where the cross product is zero and gives no
        // direction.
        const Vector3f up = Cross(eye, Cross({0, 1, 0}, eye)).Normalized();
        view.View = Matrix4f::LookAt(eye, {}, up);
        view.ViewProjection = view.View * Gx::PerspectiveProjection(ToRadians(45), 4.0f / 3, 0.1f, 100);
        view.CameraPosition = eye;
        view.IsStandard = false;
    }

    void Mouse(Navigator::MouseKind kind, Vector2i position, Navigator::Modifiers held = {}) {
        // The fixed {2, 2} is the amount that wheel and pan events carry. It shows up in the
        // expected calls as a zoom of 80 and a pan of 20 20.
        EXPECT_TRUE(navigator.HandleMouse({}, {800, 600}, kind, position, {2, 2}, held));
    }

    void Drag(Vector2i from, Vector2i to, Navigator::Modifiers held = {}) {
        Mouse(LeftDown, from, held);
        Mouse(Move, to, held);
        Mouse(LeftUp, to, held);
    }

    // Hands over the calls and empties the list, so each check sees just what happened since the
    // one before.
    std::vector<std::string> Calls() { return std::exchange(m_calls, {}); }

    // Casts every argument to int, so modes, shapes and flags appear as numbers in the expected
    // text. Select, for example, ends with its mode and its shape.
    bool Note(std::string call, auto... numbers) {
        ((call += " " + std::to_string(static_cast<int>(numbers))), ...);
        m_calls.push_back(call);
        return accepts;
    }

    // clang-format off
    NavigatorOptions GetOptions() const override { return options; }
    bool BeginNavigation(bool) override { return accepts; }
    void Navigate(NavigationModes mode, Vector2i delta, bool) override { Note("Navigate", mode, delta.x, delta.y); }
    void EndNavigation(bool) override { Note("EndNavigation"); }
    bool BeginZoom(bool, Vector2i, Navigator::MouseKind) override { return accepts; }
    void ZoomAt(NavigationModes, Vector2i at, int steps) override { Note("ZoomAt", at.x, at.y, steps); }
    void Zoom(NavigationModes, int amount, bool fromGroup) override { Note("Zoom", amount, fromGroup); }
    void SelectInRectangle(Vector2i a, Vector2i b, SelectionModes mode, RectangleShapes shape) override { Note("Select", a.x, a.y, b.x, b.y, mode, shape); }
    bool BeginMove() override { return accepts; }
    void MoveInView(Vector2i delta, NavigatorTarget&) override { Note("Move", delta.x, delta.y); }
    void MoveOnPlane(Vector2i, Vector2i, const Plane& face, NavigatorTarget&) override { plane = face; }
    bool SnapMove() override { return true; }
    void CancelMoveSnap() override { Note("CancelSnap"); }
    void ApplyMoveSnap() override { Note("ApplySnap"); }
    bool BeginPivotMove() override { return accepts; }
    // Gives a fixed place whatever the mouse does, so the pivot's result does not depend on where
    // the drag ends.
    std::optional<Matrix4f> SnapPivot(const Vector3f&) override { return Matrix4f::Translation(3, 0, 0); }
    bool BeginRotation() override { return accepts; }
    // Adds up the steps in the target, where the test can read the whole turn.
    void Rotate(float step, NavigatorTarget& target, bool) override { target.AnchorAngle += step; }
    bool BeginScale() override { return accepts; }
    void Scale(Corners, Vector2f given, NavigatorTarget&) override { factors = given; }
    bool CanProbe() override { return accepts; }
    void Probe(Vector2i at) override { Note("Probe", at.x, at.y); }
    void ShowViewMenu() override { Note("ViewMenu", navigator.GetToolState()); }
    void ToggleControl() override { Note("Control"); }
    // clang-format on

    NavigatorOptions options{.SlidingEdges = false};
    // When false, the Begin methods refuse, which lets a test see that no gesture starts.
    bool accepts = true;
    Plane plane;
    Vector2f factors;
    Navigator navigator{*this};
    PrimitiveBuffer buffer;
    OverlayView view{.Viewport = {0, 0, 800, 600},
                     .View = {},
                     .ViewProjection = Matrix4f::Translation(0, 0, -20) * Gx::OrthographicProjection(80, 60, 1, 100),
                     .CameraPosition = {0, 0, 20},
                     .IsStandard = true};

private:
    std::vector<std::string> m_calls;
};

TEST_F(NavigatorTest, CameraDragsFollowTheModifiersAndRunOneAtATime) {
    Mouse(MiddleDown, {100, 100});
    Mouse(Move, {110, 95});
    EXPECT_TRUE(navigator.HandleKey(KeyCode::Modifier, true, Control));
    // Turning the wheel during a drag must leave no zoom in the list, as one camera movement
    // excludes another.
    Mouse(Wheel, {110, 95});
    Mouse(Move, {111, 95}, Control);
    Mouse(MiddleUp, {111, 95});
    Mouse(Wheel, {5, 6});
    options.InvertZoom = true;
    Mouse(Wheel, {5, 6});
    // A pan has no release event, so this one call must both navigate and end the navigation.
    Mouse(PanGesture, {5, 6}, Shift);
    EXPECT_THAT(Calls(), ElementsAre("Navigate 1 10 -5", "Navigate 2 1 0", "EndNavigation", "ZoomAt 5 6 80",
                                     "ZoomAt 5 6 -80", "Navigate 0 20 20", "EndNavigation"));

    accepts = false;
    Mouse(MiddleDown, {100, 100});
    EXPECT_EQ(navigator.GetToolState(), States::Idle);
    EXPECT_FALSE(navigator.HandleKey(KeyCode::Modifier, true, Shift));
}

TEST_F(NavigatorTest, ClicksAndBandsSelect) {
    Draw(Feature::Move);
    Drag({10, 10}, {10, 10});
    // Three pixels still count as a click, and both corners are then the point of release, (13,
    // 10).
    Drag({10, 10}, {13, 10}, Control);
    Drag({10, 10}, {14, 50});
    // The press lies inside the selection. Shift makes it start a band there where a plain press
    // would start a move.
    Drag({400, 300}, {300, 290}, Shift);
    Mouse(LeftDoubleClick, {400, 300});
    Mouse(LeftUp, {400, 300});
    EXPECT_THAT(Calls(), ElementsAre("Select 10 10 10 10 0 0", "Select 13 10 13 10 3 1", "Select 10 10 14 50 0 2",
                                     "Select 400 300 300 290 2 1", "Select 400 300 400 300 1 0"));

    Draw(Feature::RightProbe);
    Drag({400, 300}, {420, 300});
    Mouse(RightDown, {1, 2});
    Mouse(Move, {3, 4});
    Mouse(RightUp, {3, 4});
    EXPECT_THAT(Calls(), ElementsAre("Probe 1 2", "Probe 3 4")) << "a selection that cannot move swallows the press";
}

TEST_F(NavigatorTest, ButtonsActOnAReleaseInsideWithTheMouseFree) {
    Draw(Feature::ControlButton | Feature::PaperButton | Feature::NavigationButtons);
    EXPECT_EQ(navigator.GetButtonArea(Buttons::Navigate), Rect2i::FromSize({676, 556}, {36, 36}));
    // Pressed on the button but released away from it, so this must leave no call.
    Drag({760, 560}, {700, 500});
    Drag({760, 560}, {761, 561});
    // The zoom button works by dragging and not by its release: 10 pixels up give 10, and 5 pixels
    // down on the selection's own zoom button give -5.
    Drag({720, 560}, {720, 550});
    Drag({420, 360}, {420, 360});
    Drag({380, 360}, {380, 365});
    Drag({410, 215}, {410, 215});
    // The number after ViewMenu is the tool state during the call, which shows that the press was
    // over before the menu was opened.
    EXPECT_THAT(Calls(), ElementsAre("ViewMenu 0", "Zoom 10 0", "Control", "Zoom -5 1"));
    EXPECT_TRUE(navigator.Paper);

    navigator.ShowsRecordButton = true;
    navigator.Target.Box = {{30, -29, 0}, {39, -28, 0}};
    Draw(Feature::ControlButton);
    // The record button pushes the others 40 pixels to the left, from 676 to 636.
    EXPECT_EQ(navigator.GetButtonArea(Buttons::Navigate).Left, 636);
    // The box now lies in the corner, under the navigation buttons, so the control button has to
    // move to their left.
    EXPECT_EQ(navigator.GetButtonArea(Buttons::Control).GetPosition(), Vector2i(604, 556));
}

TEST_F(NavigatorTest, TheLastFrameTellsWhatItsCubeAndButtonsCover) {
    Draw(Feature::ControlButton);
    // A front view shows one face of the cube, two thirds of its room, about (66, 98).
    const Rect2i cube(32, 64, 100, 132);
    const Rect2i navigate = navigator.GetButtonArea(Buttons::Navigate);
    const Rect2i control = navigator.GetButtonArea(Buttons::Control);
    ASSERT_TRUE(control.Valid);
    EXPECT_THAT(navigator.GetCoveredAreas(), IsSupersetOf({cube, navigate, control}));

    // A band that selects hides the corner, which keeps its place.
    Mouse(LeftDown, {300, 100});
    Mouse(Move, {320, 120});
    ASSERT_EQ(navigator.GetToolState(), States::Selecting);
    Draw(Feature::ControlButton);
    // The selection's control button stays covered while the cube and the corner buttons drop out.
    EXPECT_THAT(navigator.GetCoveredAreas(), ElementsAre(control));
    EXPECT_EQ(navigator.GetButtonArea(Buttons::Navigate), navigate);
    Mouse(LeftUp, {320, 120});

    // From above at an angle three faces show, and reach further, though not beyond the cube's room.
    LookFrom({10, 10, 10});
    Draw(Feature::ControlButton);
    // Relies on the cube being the first area in the list.
    const Rect2i oblique = navigator.GetCoveredAreas().front();
    EXPECT_TRUE(oblique.Left < cube.Left && oblique.Right > cube.Right && oblique.Top < cube.Top);
    EXPECT_TRUE(oblique.Left >= 16 && oblique.Right <= 116 && oblique.Top >= 48 && oblique.Bottom <= 148);
}

TEST_F(NavigatorTest, TheSelectionsButtonsPassTheCaptionOnItsRightOrGoAboveIt) {
    const auto overlap = [](const Rect2i& a, const Rect2i& b) {
        // Right and Bottom belong to the area, hence the comparisons with equality. A width of 36
        // from 676 ends at 711.
        return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
    };
    navigator.Target.Box = {{-38, -29, 0}, {-30, -28, 0}};
    for (const int right : {200, 560, 760}) {
        navigator.Caption = {14, 546, right, 586};
        Draw(Feature::ChangeButton | Feature::ModifyButton | Feature::DragButton | Feature::InformationButton |
             Feature::NavigationButtons);
        for (const Buttons button : {Buttons::Change, Buttons::Modify, Buttons::GroupPan, Buttons::GroupZoom,
                                     Buttons::Drag, Buttons::Information}) {
            const Rect2i area = navigator.GetButtonArea(button);
            ASSERT_TRUE(area.Valid);
            EXPECT_FALSE(overlap(area, navigator.Caption)) << "a caption up to x = " << right;
            EXPECT_FALSE(overlap(area, navigator.GetButtonArea(Buttons::Navigate))) << "a caption up to x = " << right;
            EXPECT_TRUE(area.Left >= 0 && area.Right < 800 && area.Top >= 0) << "a caption up to x = " << right;
        }
    }
    // The loop leaves the caption at its longest, up to 760, where no room is left beside it. The
    // caption starts at 546, so the rows 542 to 545 stay free.
    EXPECT_EQ(navigator.GetButtonArea(Buttons::Change).Bottom, 541) << "above the longest caption";
}

TEST_F(NavigatorTest, APressHitsOnlyWhatTheLastFrameDrew) {
    constexpr std::uint32_t All = Feature::Move | Feature::RotationAnchor | Feature::ControlButton;
    Draw(All);
    // Emptying the box and drawing again must also forget the areas of the first frame. The points
    // below lay on the selection, its anchor and its control button.
    navigator.Target.Box = {};
    Draw(All);
    for (const Vector2i position : {Vector2i(400, 320), {470, 295}, {420, 360}}) {
        Mouse(LeftDown, position);
        EXPECT_EQ(navigator.GetToolState(), States::Selecting);
        navigator.EndGesture();
    }
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(NavigatorTest, ShiftAndEscapeChangeAMoveUnderWay) {
    Draw(Feature::Move | Feature::Snapping);
    Mouse(LeftDown, {400, 300});
    Mouse(Move, {420, 305});
    // Shift keeps the longer direction of the move so far, 20 across against 5 down, and so takes
    // the 5 back. Letting go of it returns them.
    navigator.HandleKey(KeyCode::Modifier, true, Shift);
    navigator.HandleKey(KeyCode::Modifier, false, {});
    Mouse(Move, {421, 305});
    // Snapping is off while Escape is held, so the present snap is cancelled and the next move
    // makes none. After the key is up the move snaps again, and the release applies it.
    navigator.HandleKey(KeyCode::Escape, true, {});
    Mouse(Move, {422, 305});
    EXPECT_FALSE(navigator.IsSnapped());
    navigator.HandleKey(KeyCode::Escape, false, {});
    Mouse(Move, {423, 305});
    Mouse(LeftUp, {423, 305});
    EXPECT_THAT(Calls(), ElementsAre("Move 20 5", "CancelSnap", "Move 0 -5", "Move 0 5", "Move 1 0", "CancelSnap",
                                     "Move 1 0", "Move 1 0", "ApplySnap"));
}

TEST_F(NavigatorTest, TheViewSlidesAtItsEdgeAndTheSelectionDoesNotJumpAfterwards) {
    options.SlidingEdges = true;
    Draw(Feature::Move);
    Mouse(LeftDown, {400, 300});
    // At 900 the pointer is outside the view, so the selection moves by 120 and the view slides
    // against it by the same amount. Back inside, the distance counts from 780, the last point
    // within the view: 778 - 780 = -2. Counting from 899 would make it jump by -121.
    for (const int x : {780, 900, 899, 778})
        Mouse(Move, {x, 300});
    Mouse(LeftUp, {778, 300});
    EXPECT_THAT(Calls(), ElementsAre("Move 380 0", "Move 120 0", "Navigate 0 -120 0", "Move -1 0", "Move -2 0",
                                     "EndNavigation"));
}

TEST_F(NavigatorTest, TheAnchorTurnsInStepsAndMovesThePivot) {
    const auto around = [](float degrees, float radius) {
        // Pixel rows count downwards, so the sine is subtracted to let angles grow anticlockwise.
        return Vector2i(400 + std::lround(radius * std::cos(ToRadians(degrees))),
                        300 - std::lround(radius * std::sin(ToRadians(degrees))));
    };
    // The radius is 106. One wedge lies across the angle 0, and one drag goes across the half turn.
    for (const float start : {0.0f, 355.0f, 160.0f}) {
        navigator.Target.AnchorAngle = ToRadians(start);
        Draw(Feature::Move | Feature::RotationAnchor | Feature::Snapping);
        Mouse(LeftDown, around(start + 10, 90));
        ASSERT_EQ(navigator.GetToolState(), States::Rotating);
        // The pointer turns by 47 - 10 = 37 degrees, which comes out as 35. Moving from radius 90
        // to 200 must not matter, since the angle alone counts.
        Mouse(Move, around(start + 47, 200));
        navigator.HandleKey(KeyCode::Modifier, true, Shift);
        EXPECT_NEAR(navigator.Target.AnchorAngle, ToRadians(start + 35), 1e-4f);
        navigator.EndGesture();
    }
    // A press nearer the centre, at radius 60, takes hold of the pivot instead of turning the
    // anchor.
    Drag(around(200, 60), {0, 0});
    EXPECT_EQ(navigator.Target.Pivot, Vector3f(3, 0, 0));
}

TEST_F(NavigatorTest, ScalingNeverCollapsesOrMirrors) {
    const auto scale = [this](Vector2i from, Vector2i by) {
        Draw(Feature::Move | Feature::ScaleHandles);
        Drag(from, from + by);
        return factors;
    };
    // The box is 73 pixels wide, and 80 inwards would leave -7, so the size stops at 16. At this
    // top left corner the factor for shrinking is 2 - 16 / 73 = 130 / 73.
    EXPECT_EQ(scale({355, 255}, {80, 0}), Vector2f(130.0f / 73, 1));
    // At the bottom right corner the factor is the new size over the old: 16 / 73 across after the
    // same stop, and (73 + 73) / 73 = 2 down.
    EXPECT_EQ(scale({445, 345}, {-80, 73}), Vector2f(16.0f / 73, 2));
    // Growing from the top left gives the inverse: 73 / 146 = 1 / 2 across and 73 / 219 = 1 / 3
    // down.
    EXPECT_EQ(scale({355, 255}, {-73, -146}), Vector2f(0.5f, 1.0f / 3));

    navigator.Target.Box = {{-3.6f, -0.3f, 0}, {3.6f, 0.3f, 0}};
    // The box is 7 pixels high, already below the least size of 16, and must keep its height when
    // the drag does not change it.
    EXPECT_EQ(scale({445, 312}, {73, 0}), Vector2f(2, 1)) << "a thin selection is not forced to grow";
}

TEST_F(NavigatorTest, TheBoxIsMovedInThePlaneOfThePressedFace) {
    LookFrom({15, 12, 18});
    Draw(Feature::Move | Feature::ChangeButton | Feature::InformationButton | Feature::DragButton);
    Render("NavigatorBox");
    // The points are the centres of the three faces turned to the eye. As the box is centred on
    // the origin, each point normalized is also the normal of its face.
    for (const Vector3f onFace : {Vector3f(0, 3.6f, 0), {3.6f, 0, 0}, {0, 0, 1}}) {
        const Vector2f pixel = view.Project(onFace);
        Drag(Vector2i(pixel.x, pixel.y), {0, 0});
        EXPECT_EQ(plane.Normal, onFace.Normalized());
        EXPECT_EQ(plane.DistanceTo(onFace), 0);
    }

    view.IsLive = true;
    Mouse(MiddleDown, {});
    EXPECT_EQ(Render("NavigatorLiveBox").ArgbAt(400, 300), 0xFF000000u);
}

TEST_F(NavigatorTest, OverlaysLandOnTheirPixels) {
    navigator.Features = 0xFFFF;
    const Tests::Picture picture = Render("NavigatorFrame");
    EXPECT_EQ(picture.ArgbAt(347, 247), 0xFFFF0000u);
    EXPECT_EQ(picture.ArgbAt(452, 352), 0xFFFF0000u);
    EXPECT_EQ(picture.ArgbAt(361, 255), 0xFF000000u) << "the gap beside a handle";
    EXPECT_EQ(picture.ArgbAt(490, 290), 0xFFFF0000u) << "the anchor's band";
    EXPECT_EQ(picture.ArgbAt(66, 75), 0xFF131F00u) << "the cube's face";

    view.IsPlot = true;
    // Without this feature a left drag draws a band, which is what the picture should show.
    navigator.Features &= ~Feature::LeftProbe;
    Mouse(LeftDown, {700, 100});
    Mouse(Move, {550, 200});
    EXPECT_NE(Render("NavigatorBand").ArgbAt(600, 150), 0xFFFFFFFFu);
    // Ends the band before the next press, which has to start a gesture of its own.
    navigator.EndGesture();

    view.IsPlot = false;
    navigator.SetInformationText(u"ΔX 1.5m, ΔY 37°");
    Mouse(LeftDown, {450, 295});
    // Shift is held from the move onwards and not at the press, where it would start a band.
    Mouse(Move, {451, 295}, Shift);
    EXPECT_GT(Render("NavigatorDrag").Sum({355, 355, 100, 16}).x, 20);
}

} // namespace
} // namespace UI::Support
