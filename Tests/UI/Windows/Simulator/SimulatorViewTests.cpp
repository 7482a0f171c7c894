/*
 * Drives a simulator view in a real window and checks what comes of it: where the camera stands,
 * what is selected, which commands are enabled, where a head's beam points and when the view
 * draws. Objects and the view's type can be set before Open or after it, but a thread of the
 * test's own has to be in place before. Input runs on the view's thread, while results that come
 * later are polled for. A change made straight in the project needs AwaitFrame before the view's
 * reaction is read. Expected positions follow from an eye 20 from the origin and from PixelSize.
 */
#include "Tests/UI/Windows/Simulator/ViewTest.h"

#include "Core/Imaging/Image.h"
#include "Core/Types/Angles.h"
#include "Model/Base/Lighting/Beams/LightBeam.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/Placement/TransformOperation.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace UI::Windows {

TEST_F(ViewTest, TheMouseMovesTheCameraWithoutUndo) {
    Open();
    const auto reset = [&] {
        const WriteGuard guard(project);
        node.Camera->SetFrame({});
    };

    // The turn is half a degree a pixel, so 180 pixels take the eye a quarter turn to x = -20. A
    // drag of 6 pixels moves nothing, yet 8 pixels turn by the full 4 degrees, 20 * sin 4° =
    // 1.3951: the pixels below the threshold are not lost. With Shift the eye slides against the
    // mouse by 100 * PixelSize = 2.7614.
    const struct {
        int Pixels;
        Modifiers Held;
        Vector3f Eye;
    } drags[] = {{180, {}, {-20, 0, 0}},
                 {6, {}, {0, 0, 20}},
                 {8, {}, {-1.3951f, 0, 19.9513f}},
                 {100, {.Shift = true}, {-2.7614f, 0, 20}}};
    for (const auto& drag : drags) {
        reset();
        Drag(MouseKind::MiddleDown, MouseKind::MiddleUp, {100, 100}, {100 + drag.Pixels, 100}, drag.Held);
        EXPECT_THAT(Eye(), IsNear(drag.Eye, 1e-3f)) << drag.Pixels;
    }

    // One notch of the wheel, forwards.
    const struct {
        Vector2i Cursor;
        Vector3f Eye;
    } notches[] = {{{400, 300}, {0, 0, 17.7909f}}, {{600, 300}, {0.5880f, 0, 17.8706f}}};
    // A notch moves the eye 2.2091 along the ray through the cursor. In the middle that is 20 -
    // 17.7909. At x = 600 the ray meets the focal plane 200 * PixelSize = 5.5228 to the right,
    // 20.7485 from the eye, so the eye goes 2.2091 * 5.5228 / 20.7485 = 0.5880 sideways and 2.1294
    // forwards.
    for (const auto& notch : notches) {
        reset();
        Mouse(MouseKind::Wheel, notch.Cursor, {}, {0, 2});
        EXPECT_THAT(Eye(), IsNear(notch.Eye, 1e-3f)) << notch.Cursor.x;
    }
    {
        // The eye is at z = 17.8706 after the second notch, so the same focal distance keeps the
        // focus on the plane z = 0.
        const ReadGuard guard(project);
        EXPECT_NEAR(node.Camera->GetFrame().FocalDistance, 17.8706f, 1e-3f) << "on the plane of the old focus";
    }
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(ViewTest, ARealMiddleDragOrbitsAsFarHoweverFastItsMovesCome) {
    // Slow frames, during which the moves pile up.
    for (int index = 0; index < 400; ++index)
        AddBox({index % 20 - 9.5f, index / 20 - 9.5f, static_cast<float>(-index % 7)}, {1, 1, 1});
    node.Type.Set(Types::Live, WithoutUndo);
    Open();
    const std::string pixel = " mousemove_relative 1 0";
    std::string burst;
    for (int index = 0; index < 180; ++index)
        burst += pixel;
    // One process that sends 180 moves at once, then 180 processes that send one each. Both ways
    // make 180 pixels, a quarter turn, so a move that is dropped or counted twice leaves the eye
    // away from (-20, 0, 0).
    const std::vector<std::vector<std::string>> drags = {{burst}, std::vector<std::string>(180, pixel)};
    for (const auto& calls : drags) {
        {
            const WriteGuard guard(project);
            node.Camera->SetFrame({});
        }
        // Real pointer input from another process, unlike Drag, which calls the view's handler
        // itself.
        Tests::MouseAt(frame, {400, 300}, "mousedown 2");
        for (const std::string& call : calls)
            Tests::RunPumping("xdotool" + call);
        // The button is still down here, so the moves alone have to complete the turn, however
        // late the view works through them.
        EXPECT_TRUE(Tests::PumpUntil([&] { return (Eye() - Vector3f(-20, 0, 0)).Length() < 1e-3f; }))
            << calls.size() << " calls: " << testing::PrintToString(Eye());
        Tests::Xdotool("mouseup 2");
        // The next drag starts once this one is over, however late the view comes to its release.
        AwaitFrame();
        // Checked again after the release, which must neither add to the turn nor take from it.
        EXPECT_THAT(Eye(), IsNear({-20, 0, 0}, 1e-3f)) << calls.size() << " calls";
    }
}

TEST_F(ViewTest, FocusAllFramesWhatThereIs) {
    Open();
    // With nothing in the scene there is nothing to fit, and the camera stays where it was.
    Perform(actions.FocusAll);
    EXPECT_THAT(Eye(), IsNear({0, 0, 20}));

    AddBox({1, 2, 0}, {4, 2, 1});
    Perform(actions.FocusAll);
    // The eye keeps its direction and moves in front of the box's centre. For 4 by 2 in a 4:3 view
    // the width decides: at a distance of 6.5184 the view is 2 * 6.5184 * 0.41421 * 4 / 3 = 7.2
    // wide, 1.8 times the width of the box.
    EXPECT_THAT(Eye(), IsNear({1, 2, 6.5184f}, 1e-3f));
}

TEST_F(ViewTest, StoringAPositionIsOneEditAndReturningToItIsNone) {
    Open();
    Perform(actions.SwingToTop);
    Perform(actions.StorePosition[4]);
    // Storing at index 4 of an empty list also fills the four places before it.
    EXPECT_EQ(project.CameraPositions.GetCount(), 5u);

    // Takes the eye away from the stored position, or the return to it would prove nothing.
    Perform(actions.SwingToFront);
    Perform(actions.GoToPosition[4]);
    EXPECT_THAT(Eye(), IsNear({0, 20, 0}, 1e-3f));
    // The one step is the store; the swings and the return add none.
    EXPECT_EQ(UndoCount(), 1u);

    Perform(actions.Undo);
    // One undo removes all five entries, including those that only filled the gap.
    EXPECT_TRUE(project.CameraPositions.IsEmpty());
}

TEST_F(ViewTest, SwingsToTheNearestSideOfTheSelection) {
    Box& box = AddBox({});
    // The sides of the box face 60 degrees and, a quarter turn on, -30 degrees from the way to the
    // eye. The second is nearer, so the eye swings to (-20 * sin 30°, 0, 20 * cos 30°) = (-10, 0,
    // 17.3205).
    box.Transformation.Set(Matrix4f::RotationY(Core::Types::ToRadians(60)), WithoutUndo);
    Selection::Select(box, true);
    Open();
    Perform(actions.SwingToSelection);
    EXPECT_THAT(Eye(), IsNear({-10, 0, 17.3205f}, 1e-3f));
}

TEST_F(ViewTest, AClickTakesTheNearerObjectAndAWideBandGoesLeftToRight) {
    // The boxes are not added from left to right, so the order of the stamps below cannot come
    // from their order in the project.
    Box& right = AddBox({4, 0, 0});
    Box& far = AddBox({0, 0, -3});
    Box& near = AddBox({0, 0, 3});
    Box& left = AddBox({-4, 0, 0});
    node.Type.Set(Types::Custom, WithoutUndo);
    Open();

    // Both middle boxes lie under this pixel. The eye is at z = 20, so the one at z = 3 is nearer.
    LeftDrag({400, 300}, {400, 300});
    EXPECT_TRUE(near.Selected.Get());
    EXPECT_FALSE(far.Selected.Get());

    // The band is drawn from right to left, yet the stamps must rise with x: -4, 0, 4. On the
    // focal plane it reaches 300 * PixelSize = 8.28 to either side and 2.76 up and down, which
    // holds every box.
    LeftDrag({700, 200}, {100, 400});
    EXPECT_TRUE(left.Selected.Get() && far.Selected.Get() && right.Selected.Get());
    EXPECT_LT(left.GetSelectionStamp(), far.GetSelectionStamp());
    EXPECT_LT(far.GetSelectionStamp(), right.GetSelectionStamp());
}

TEST_F(ViewTest, APresentationEditsNothing) {
    auto truss = std::make_unique<Truss>(&project);
    truss->Type.Set(TrussTypes::LadderSection, WithoutUndo);
    // On the plane z = 0 the truss is seen 2 / PixelSize = 72 pixels below the middle, at (400,
    // 372), and the head as far above it, at (400, 228). The drags below start at these points.
    Truss& ladder = Add(std::move(truss), {0, -2, 0});
    LightingFixture& head = Add(Tools::Fixtures::CreateMovingHead(&project), {0, 2, 0});
    Selection::Select(ladder, true);
    Selection::Select(head, true);
    Open();
    // Both objects are selected by now, so a command that is off is off because of the level and
    // not for want of a selection.
    UpdateActions();
    for (const UserAction* action :
         {&actions.Properties,    &actions.Group,       &actions.BreakGroup, &actions.Transform,
          &actions.Align,         &actions.SpreadEven,  &actions.Clone,      &actions.Replace,
          &actions.Delete,        &actions.MapMaterial, &actions.EdgeRefine, &actions.Unit,
          &actions.Circuit,       &actions.Patch,       &actions.Channel,    &actions.Focus,
          &actions.RemoveFilters, &actions.RemoveGobos, &actions.Unpatch,    &actions.ClearPlotAdjustments})
        EXPECT_FALSE(action->IsEnabled()) << action->GetText().ToUtf8();
    // The view still claims these commands while it keeps them disabled.
    for (const UserAction* action : {&actions.Properties, &actions.Group, &actions.Transform, &actions.Clone,
                                     &actions.Delete, &actions.Patch, &actions.Focus})
        EXPECT_TRUE(action->IsClaimed()) << action->GetText().ToUtf8();
    // These two change what is selected and not the objects, so a presentation leaves them on.
    EXPECT_TRUE(actions.Deselect.IsEnabled() && actions.SelectAllByFixtureType.IsEnabled());

    const Matrix4f placed = ladder.Transformation.Get();
    for (const Vector2i from : {Vector2i(400, 372), Vector2i(400, 228)})
        LeftDrag(from, from + Vector2i(100, 40), 4);
    EXPECT_EQ(ladder.Transformation.Get(), placed);
    EXPECT_THAT(head.GetPosition(), IsNear({0, 2, 0}));
    EXPECT_EQ(UndoCount(), 0u);

    // Carries a kind and no content, so the view has nothing but the kind to refuse it by.
    struct AnyDrag final : DragAndDrop {
        explicit AnyDrag(std::int32_t kind) : DragAndDrop(kind) {}
    };
    // "CoPa", "FiSe", "PlSt", "Filt", "Gobo", "Mate", "PlSy", "FrLi", "Layr" and "Sels".
    for (const std::int32_t kind : {0x436F5061, 0x46695365, 0x506C5374, 0x46696C74, 0x476F626F, 0x4D617465, 0x506C5379,
                                    0x46724C69, 0x4C617972, 0x53656C73}) {
        AnyDrag drag(kind);
        // The point lies over the head. Each query is ended by a leave before the next kind is
        // tried.
        view->Invoke([&] {
            EXPECT_EQ(view->DragQuery(drag, {400, 228}), DropEffect::Refused) << kind;
            view->DragLeave();
        });
    }
    EXPECT_EQ(project.Selectables.GetCount(), 2u);
}

TEST_F(ViewTest, OnlyAChangeOrALiveViewAsksForAFrame) {
    // Takes the place of the fixture's thread, so that the frames come from the calls of OnFrame
    // below. It has to be running before Open, which creates the view on it.
    thread = std::make_unique<Core::WindowThread>("Paced views", Core::WindowThread::NoFrames);
    ASSERT_TRUE(thread->Start());
    Open();
    const auto drawCount = [&] {
        std::uint64_t count = 0;
        view->Invoke([&] { count = renderer.Counters().DrawCalls; });
        return count;
    };
    const auto callOnFrame = [&] { view->Invoke([&] { view->OnFrame(); }); };
    // Lets the draws that are left from Open end, or they would be counted against the idle
    // frames.
    Tests::Settle();

    std::uint64_t before = drawCount();
    for (int frame = 0; frame < 10; ++frame)
        callOnFrame();
    Tests::Settle();
    EXPECT_EQ(drawCount(), before) << "an idle wireframe view";

    // The request is followed by a frame from the test, as this thread gives none of its own.
    view->RequestRedraw();
    callOnFrame();
    EXPECT_TRUE(Tests::PumpUntil([&] { return drawCount() != before; })) << "a change";

    node.Type.Set(Types::Live, WithoutUndo);
    for (int frame = 0; frame < 10; ++frame) {
        // The count is taken anew for each frame, so that every one of the ten has to draw.
        before = drawCount();
        callOnFrame();
        ASSERT_TRUE(Tests::PumpUntil([&] { return drawCount() != before; })) << "live, frame " << frame;
    }

    using Buttons = Support::Navigator::Buttons;
    // The buttons are 36 pixels square with 4 between them. The last one ends at (792, 592), 8
    // pixels from the right and bottom edges of the view.
    view->Invoke([&] {
        Support::Navigator& navigator = view->GetNavigator();
        EXPECT_EQ(navigator.GetButtonArea(Buttons::Navigate), Rect2i::FromSize({676, 556}, {36, 36}));
        EXPECT_EQ(navigator.GetButtonArea(Buttons::Zoom), Rect2i::FromSize({716, 556}, {36, 36}));
        EXPECT_EQ(navigator.GetButtonArea(Buttons::ViewOptions), Rect2i::FromSize({756, 556}, {36, 36}));
    });
}

TEST_F(ViewTest, ADragOfTheSelectionIsOneEdit) {
    Box& box = AddBox({}, {8, 2, 8});
    Selection::Select(box, true);
    node.Camera->ViewFromTop();
    Open(Levels::Editing);

    // The press is 110 pixels left of the middle and 100 below it, still on the box, which reaches
    // 4 to each side. The way of 100 pixels counts in the plane of the box's centre, 100 *
    // PixelSize = 2.7614, although its top is nearer to the eye.
    LeftDrag({290, 400}, {390, 400}, 10);
    EXPECT_THAT(box.GetPosition(), IsNear({2.7614f, 0, 0}, 1e-3f));
    // A single undo has to take back all ten moves.
    Perform(actions.Undo);
    EXPECT_THAT(box.GetPosition(), IsNear({}));
}

TEST_F(ViewTest, TheAnchorTurnsTheSelectionWithTheMouse) {
    Box& box = AddBox({}, {8, 8, 2});
    Selection::Select(box, true);
    Open(Levels::Editing);

    // A quarter turn, counter-clockwise, in the anchor's band for turning about the pivot.
    LeftDrag({654, 270}, {370, 46}, 4);
    // The press is 254 pixels right of the middle and 30 above it, the release 30 left and 254
    // above. Both are 256 pixels from the pivot and 90 degrees apart, so the box's x axis ends up
    // along y.
    EXPECT_THAT(box.Transformation.Get().GetAxis(0), IsNear({0, 1, 0}, 0.02f));
}

TEST_F(ViewTest, AConsoleSelectionShowsATargetOnlyWhenTheOptionSaysSo) {
    Box& box = AddBox({});
    node.Type.Set(Types::Custom, WithoutUndo);
    Open();
    // Acts as the console: the selection changes in the project and is marked as external, with no
    // input to the view.
    const auto selectFromConsole = [&] {
        const WriteGuard guard(project);
        Selection::Clear(project);
        Selection::Select(box, true);
        project.HasExternalSelection = true;
    };
    // Waits for a frame first, since the view reacts to a selection only later, and reads the
    // navigator on the view's thread.
    const auto target = [&] {
        AwaitFrame();
        std::pair<bool, std::uint32_t> shown;
        view->Invoke([&] { shown = {view->GetNavigator().Target.Box.Valid, view->GetNavigator().Features}; });
        return shown;
    };

    configuration.NavigatorOnExternalSelection.SetValue(0);
    selectFromConsole();
    EXPECT_EQ(target(), std::pair(false, std::uint32_t{0}));

    // The same object, clicked, is the user's own selection.
    LeftDrag({400, 300}, {400, 300});
    ASSERT_TRUE(box.Selected.Get());
    // The click takes the external mark away, so the target shows although the option is still
    // off.
    EXPECT_FALSE(project.HasExternalSelection);
    EXPECT_TRUE(target().first);

    configuration.NavigatorOnExternalSelection.SetValue(1);
    selectFromConsole();
    EXPECT_TRUE(target().first);
}

TEST_F(ViewTest, AHeadThatAConsoleSelectedCanBeAimedWithoutATarget) {
    // The floor is 2 deep around z = -1, so its front lies at z = 0, the focal plane. That is why
    // PixelSize turns pixels into places on the floor.
    AddBox({0, 0, -1}, {30, 30, 2});
    LightingFixture& head = Add(Tools::Fixtures::CreateMovingHead(&project), {0, 4, 5});
    node.Type.Set(Types::Live, WithoutUndo);
    configuration.NavigatorOnExternalSelection.SetValue(0);
    Open();
    {
        const WriteGuard guard(project);
        Selection::Select(head, true);
        project.HasExternalSelection = true;
    }
    AwaitFrame();
    view->Invoke([&] {
        EXPECT_FALSE(view->GetNavigator().Target.Box.Valid);
        // A selected head keeps the right probe, where the box in the test above was left with no
        // feature at all.
        EXPECT_EQ(view->GetNavigator().Features, std::uint32_t{Support::Navigator::Feature::RightProbe});
    });

    Drag(MouseKind::RightDown, MouseKind::RightUp, {400, 300}, {500, 400});
    // Screen y grows downwards and the world's y upwards, so a release 100 pixels right and 100
    // below the middle is the floor point (2.7614, -2.7614, 0).
    EXPECT_TRUE(Tests::PumpUntil([&] { return OffAim(head, Vector3f(100, -100, 0) * PixelSize) < 0.02f; }));
    EXPECT_TRUE(project.HasExternalSelection) << "aiming selects nothing";
}

TEST_F(ViewTest, DeselectingEndsAToolMode) {
    Selection::Select(AddBox({}), true);
    Open(Levels::Editing);
    Perform(actions.MapMaterial);
    // These two commands tell the mode: mapping turns ResetMapping on, and turns Delete off
    // although the box is selected.
    EXPECT_TRUE(actions.ResetMapping.IsEnabled());
    EXPECT_FALSE(actions.Delete.IsEnabled());

    // Clears the selection in the project and not through the view, so the view needs AwaitFrame
    // to react to it.
    Selection::Clear(project);
    AwaitFrame();
    EXPECT_FALSE(actions.ResetMapping.IsEnabled());
}

TEST_F(ViewTest, OnlyALiveViewDrawsUnasked) {
    Open();
    // Asks for nothing between the two counts, so a difference is a draw that the view made by
    // itself.
    const auto drawsByItself = [&] {
        std::uint64_t before = 0, after = 0;
        view->Invoke([&] { before = renderer.Counters().DrawCalls; });
        Tests::Settle();
        view->Invoke([&] { after = renderer.Counters().DrawCalls; });
        return after != before;
    };
    // Polled, because draws left from Open may still come.
    EXPECT_TRUE(Tests::PumpUntil([&] { return !drawsByItself(); }));
    // A wireframe view gives no live image.
    EXPECT_FALSE(view->RenderLiveViewImage(400));

    Perform(actions.TypeLive);
    AwaitFrame();
    EXPECT_TRUE(Tests::PumpUntil(drawsByItself));
    // The number limits the larger side, so 800 x 600 is halved to 400 x 300.
    const Ref<Image> image = view->RenderLiveViewImage(400);
    ASSERT_TRUE(image);
    EXPECT_EQ(Vector2i(image->Width(), image->Height()), Vector2i(400, 300));

    // The view's type stays live; the notice alone has to stop its draws.
    coordinator.Handlers.Notify(&Support::ProjectCoordinatorHandler::HandleRenderingSuspended, true);
    EXPECT_TRUE(Tests::PumpUntil([&] { return !drawsByItself(); }));
}

TEST_F(ViewTest, ARightDragAimsAMovingHead) {
    AddBox({0, 0, -1}, {30, 30, 2});
    LightingFixture& head = Add(Tools::Fixtures::CreateMovingHead(&project), {0, 4, 5});
    Selection::Select(head, true);
    node.Type.Set(Types::Live, WithoutUndo);
    Open();
    Drag(MouseKind::RightDown, MouseKind::RightUp, {400, 300}, {500, 400});

    // The head takes time to turn, so the angle is polled, and each poll steps the mechanics
    // through OffAim. The aim is the floor under the release, not under the press.
    EXPECT_TRUE(Tests::PumpUntil([&] { return OffAim(head, Vector3f(100, -100, 0) * PixelSize) < 0.02f; }));
}

TEST_F(ViewTest, InFocusingModeALeftDragAimsToo) {
    AddBox({0, 0, -1}, {30, 30, 2});
    LightingFixture& head = Add(Tools::Fixtures::CreateMovingHead(&project), {0, 4, 5});
    Selection::Select(head, true);
    node.Type.Set(Types::Live, WithoutUndo);
    // Focus is disabled in a presentation, so this view is opened for editing.
    Open(Levels::Editing);
    Perform(actions.Focus);
    ASSERT_EQ(view->GetToolMode(), SimulatorView::ToolModes::Focusing);

    // The head is 15 in front of the eye and 4 up, so it is seen 4 / (15 * 0.41421) * 300 = 193
    // pixels above the middle. The press misses it and starts to aim.
    Drag(MouseKind::LeftDown, MouseKind::LeftUp, {400, 300}, {300, 200}, {}, 4);
    EXPECT_TRUE(Tests::PumpUntil([&] { return OffAim(head, Vector3f(-100, 100, 0) * PixelSize) < 0.02f; }));
    EXPECT_TRUE(head.Selected.Get()) << "a press beside the fixture probes and selects nothing";
    EXPECT_EQ(view->GetToolMode(), SimulatorView::ToolModes::Focusing);
}

TEST_F(ViewTest, InFocusingModeAPressOnALightingFixtureSelectsIt) {
    AddBox({0, 0, -1}, {30, 30, 2});
    LightingFixture& first = Add(Tools::Fixtures::CreateMovingHead(&project), {0, 4, 5});
    LightingFixture& second = Add(Tools::Fixtures::CreateMovingHead(&project), {-4, 0, 0});
    Selection::Select(first, true);
    node.Type.Set(Types::Live, WithoutUndo);
    Open(Levels::Editing);
    Perform(actions.Focus);
    ASSERT_EQ(view->GetToolMode(), SimulatorView::ToolModes::Focusing);
    // The angle to a fixed point, here the origin, marks where the first head points, to be
    // compared after the next press.
    const float firstBefore = OffAim(first, {});

    // The second head hangs from x = -4, 145 pixels left of the middle, with the floor all around it.
    LeftDrag({255, 310}, {255, 310});
    EXPECT_TRUE(second.Selected.Get());
    EXPECT_FALSE(first.Selected.Get());
    EXPECT_FLOAT_EQ(OffAim(first, {}), firstBefore) << "the first head was not aimed";

    const Vector3f floor = Vector3f(100, -100, 0) * PixelSize;
    // A press and release at one point are enough to aim, and now it is the second head that
    // turns.
    LeftDrag({500, 400}, {500, 400});
    EXPECT_TRUE(Tests::PumpUntil([&] { return OffAim(second, floor) < 0.02f; }));
    EXPECT_TRUE(second.Selected.Get()) << "a press on the floor aims, and selects nothing";
    EXPECT_EQ(view->GetToolMode(), SimulatorView::ToolModes::Focusing);
}

TEST_F(ViewTest, ADragInAnotherViewRedrawsThisOneAtEveryStepOnlyWhenTheOptionSaysSo) {
    thread = std::make_unique<Core::WindowThread>("Paced views", Core::WindowThread::NoFrames);
    ASSERT_TRUE(thread->Start());
    Box& box = AddBox({});
    Selection::Select(box, true);
    Open();
    /// Whether a frame draws the view: it waits for a draw that is to come, and settles for one that is not.
    const auto redraws = [&](bool expected) {
        std::uint64_t before = 0;
        // The count is read in the same call that gives the frame, so no other draw can fall
        // between the two.
        view->Invoke([&] {
            before = renderer.Counters().DrawCalls;
            view->OnFrame();
        });
        const auto drawn = [&] {
            std::uint64_t now = 0;
            view->Invoke([&] { now = renderer.Counters().DrawCalls; });
            return now != before;
        };
        // The expectation only chooses how to wait; the result is still what was counted.
        if (expected)
            return Tests::PumpUntil(drawn);
        Tests::Settle();
        return drawn();
    };
    const auto targetCenter = [&] {
        Vector3f center;
        view->Invoke([&] { center = view->GetNavigator().Target.Box.GetCenter(); });
        return center;
    };

    for (const bool live : {false, true}) {
        configuration.LiveUpdateTransformations.SetValue(live ? 1 : 0);
        AwaitFrame();
        ASSERT_FALSE(redraws(false));
        // Read in each pass, because the box moves on: from x = 0 to 1 in the first and from 1 to
        // 2 in the second.
        const Vector3f start = box.GetPosition();

        // The other view's drag, one step of it.
        coordinator.BeginInteraction();
        Model::Operations::TransformOperation::Run(project, TransformViews::Model, Matrix4f::Translation(1, 0, 0),
                                                   TransformModes::World,
                                                   Model::Operations::TransformOperation::Targets::Selected, true);
        EXPECT_EQ(redraws(live), live) << live;
        EXPECT_THAT(targetCenter(), IsNear(start)) << "the target waits for the end of the drag";

        coordinator.EndInteraction();
        // With either setting the target catches up once the interaction is over and the view has
        // had a frame.
        AwaitFrame();
        EXPECT_THAT(targetCenter(), IsNear(start + Vector3f(1, 0, 0))) << live;
    }
}

} // namespace UI::Windows
