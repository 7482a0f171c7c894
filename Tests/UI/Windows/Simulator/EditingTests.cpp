/*
 * Edits boxes in a view with mouse drags and user actions, and checks where they end up, what the
 * undo history holds and which menus, buttons and End actions are on offer. The drag tests look
 * from the top, so that a distance in pixels turns into metres by one factor, with the middle of
 * the view at (400, 300). Gestures and actions pass through the view, while the results are read
 * from the project's objects, the camera and the navigator. Tests that go through several cases
 * undo or end each one before the next.
 */
#include "Core/Windows/Menu.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Tests/UI/Windows/Simulator/ViewTest.h"
#include "UI/Windows/Simulator/SimulatorViewNavigatorHandler.h"

namespace UI::Windows {

/// A view at the editing level. In the top view from 20 metres away a pixel is 0.027614 metres.
class EditingTest : public ViewTest {
protected:
    // Turns the camera before the view opens. The inner scope gives up the write guard first, so
    // that Open does not run while the test still holds the project.
    void OpenFromTop() {
        {
            const WriteGuard guard(project);
            node.Camera->ViewFromTop();
        }
        Open(Levels::Editing);
    }

    // Waits for a frame as well, so that the next drag finds the handles where the restored
    // selection has them.
    void Undo() {
        Perform(actions.Undo);
        AwaitFrame();
    }
};

TEST_F(EditingTest, ACornerScalesTheSelectionFromTheOppositeOne) {
    Box& left = AddBox({-2, 0, 0});
    Box& right = AddBox({2, 0, 0});
    Selection::Select(left, true);
    Selection::Select(right, true);
    OpenFromTop();

    // The selection is 6 metres wide. Its frame, 14 pixels wider on each side, runs from x = 277 to 523 and from
    // y = 250 to 350, and a step scales by (step + 246 - 27) / (246 - 27). The right corner keeps the left edge at
    // x = -3 and scales by the factor; the left one keeps the right edge at 3 and scales by its inverse, or by
    // 2 - factor once that is no longer positive. Each drag is one step, since the inverse does not add up.
    const struct {
        Vector2i Handle;
        int Step;
        float Factor;
    } drags[] = {
        {{520, 347}, 100, 319.0f / 219},
        {{280, 253}, -100, 219.0f / 119},
        {{280, 253}, -400, 2 + 181.0f / 219},
    };
    // The first drag, for example, has the factor 319 / 219 = 1.457 and the anchor -3: the left
    // box goes to -3 + 1 * 1.457 = -1.54 and the right one to -3 + 5 * 1.457 = 4.28. The second
    // has 219 / 119 = 1.840 and the anchor 3, which takes the left box to 3 - 5 * 1.840 = -6.20.
    for (const auto& [handle, step, factor] : drags) {
        LeftDrag(handle, handle + Vector2i(step, 0));
        const float anchor = step > 0 ? -3 : 3;
        EXPECT_NEAR(left.GetPosition().x, anchor + (-2 - anchor) * factor, 0.03f) << step;
        EXPECT_NEAR(right.GetPosition().x, anchor + (2 - anchor) * factor, 0.03f) << step;
        // Only y and z are tested here. The x is compared with itself, since it was checked above
        // with a wider tolerance.
        EXPECT_THAT(left.GetPosition(), IsNear({left.GetPosition().x, 0, 0})) << step;
        EXPECT_EQ(UndoCount(), 1u);
        Undo();
        EXPECT_THAT(right.GetPosition(), IsNear({2, 0, 0}));
    }
}

TEST_F(EditingTest, AMovedObjectSnapsToTheNearestEdge) {
    AddBox({});
    Box& moved = AddBox({4.4f, 0, 3});
    Selection::Select(moved, true);
    OpenFromTop();
    view->Invoke([&] {
        EXPECT_THAT(view->GetNavigator().Target.Pivot, IsNear({4.4f, 0, 3})) << "selected before the view opened";
    });

    // 80 pixels to the left take its left edge to x = 1.1909, 0.19 from the right edge of the other box.
    LeftDrag({559, 420}, {479, 420}, 4);
    // Unsnapped, the box would be at 4.4 - 80 * 0.027614 = 2.19. Snapping closes the gap of 0.19,
    // so that the edges meet at x = 1.
    EXPECT_THAT(moved.GetPosition(), IsNear({2, 0, 3}, 1e-3f));
    EXPECT_EQ(UndoCount(), 1u);
    Undo();
    EXPECT_THAT(moved.GetPosition(), IsNear({4.4f, 0, 3}, 1e-4f));

    // Shift, pressed once the move is under way, keeps it to one axis and stops the snapping.
    const Modifiers shift{.Shift = true};
    Mouse(MouseKind::LeftDown, {559, 420});
    view->Invoke([&] {
        WindowEvent event;
        view->OnKey(event, KeyCode::Modifier, true, shift);
    });
    // The cursor also goes down by one pixel in each step, 4 in all, which would change z if the
    // move were not kept to one axis.
    for (int step = 1; step <= 4; ++step)
        Mouse(MouseKind::Move, {559 - 20 * step, 420 + step}, shift);
    Mouse(MouseKind::LeftUp, {479, 424}, shift);
    // The same 80 pixels as before now end at x = 2.19 and not at 2, so nothing has snapped.
    EXPECT_THAT(moved.GetPosition(), IsNear({4.4f - 80 * PixelSize, 0, 3}, 1e-3f));
}

TEST_F(EditingTest, AtTheEdgeTheViewSlidesAndTheSelectionStaysUnderTheCursor) {
    configuration.SlidingEdges.SetValue(1);
    Box& box = AddBox({});
    Selection::Select(box, true);
    OpenFromTop();

    // Beside the anchor, the cursor reaches the right edge 390 pixels on, and is held there while the mouse goes 120
    // further.
    Mouse(MouseKind::LeftDown, {390, 310});
    Mouse(MouseKind::Move, {780, 310});
    EXPECT_THAT(Eye(), IsNear({0, 20, 0}, 1e-4f)) << "on the way to the edge";
    Mouse(MouseKind::Move, {900, 310});
    Mouse(MouseKind::LeftUp, {900, 310});
    // The box has followed the mouse for all of 900 - 390 = 510 pixels: 390 across the screen and
    // 120 by the sliding of the view. The camera has moved by those 120 alone.
    EXPECT_THAT(box.GetPosition(), IsNear({510 * PixelSize, 0, 0}, 1e-3f));
    EXPECT_THAT(Eye(), IsNear({120 * PixelSize, 20, 0}, 1e-3f));
    EXPECT_FALSE(coordinator.IsInteracting());

    Undo();
    EXPECT_THAT(box.GetPosition(), IsNear({}));
    EXPECT_THAT(Eye(), IsNear({120 * PixelSize, 20, 0}, 1e-3f)) << "the camera's move is no edit";
}

TEST_F(EditingTest, TheMaterialIsMappedOntoTheFaceThatFacesTheCamera) {
    Box& box = AddBox({}, {4, 2, 1});
    box.Part->Material.Material.Set(std::make_unique<Material>(&project), WithoutUndo);
    Selection::Select(box, true);
    Open(Levels::Editing);
    Perform(actions.MapMaterial);
    ASSERT_EQ(view->GetToolMode(), SimulatorView::ToolModes::MaterialMapping);

    const auto mappedExtent = [&] {
        const ReadGuard guard(project);
        return box.GetMaterialMappingExtent();
    };
    Perform(actions.MapMappingToExtents);
    // The box measures 4 by 2 by 1 around the origin. Seen from the front, the mapping covers x
    // and y in full and is flat in z, at the front face's 0.5.
    EXPECT_THAT(mappedExtent().Min, IsNear({-2, -1, 0.5f}));
    EXPECT_THAT(mappedExtent().Max, IsNear({2, 1, 0.5f}));

    Perform(actions.SwingToTop);
    Perform(actions.MapMappingToExtents);
    // From the top the flat axis is y, at the top face's 1, and z now runs over its whole depth.
    EXPECT_THAT(mappedExtent().Min, IsNear({-2, 1, -0.5f}));
    EXPECT_THAT(mappedExtent().Max, IsNear({2, 1, 0.5f}));

    {
        const WriteGuard guard(project);
        // Inverting the view matrix gives the camera's own orientation. Its translation is cleared
        // because SetOrbit gets the centre and the distance separately.
        Matrix4f diagonal = Matrix4f::LookAt({10, 10, 10}, {}, {0, 1, 0}).Inverted();
        diagonal.SetTranslation({});
        node.Camera->SetOrbit(diagonal, {}, 20);
    }
    Perform(actions.MapMappingToExtents);
    EXPECT_THAT(mappedExtent().Min, IsNear({-2, 1, -0.5f})) << "a camera that looks along no axis changes nothing";
}

TEST_F(EditingTest, TheButtonMenusHoldWhatTheSelectionOffers) {
    using Handler = SimulatorViewNavigatorHandler;
    // Gives one line for each item, with "-" for a separator. Text from a tab on is cut off, so
    // "Delete\tDel" would give "Delete"; without a tab, find gives npos and the whole text stays.
    const auto texts = [](const Menu& menu) {
        std::vector<std::string> lines;
        for (const Platform::Desktop::MenuItem& item : menu.Describe()) {
            const std::u16string text = item.Text.substr(0, item.Text.find(u'\t'));
            lines.push_back(item.Kind == Platform::Desktop::MenuItem::Kinds::Separator ? "-" : String(text).ToUtf8());
        }
        return lines;
    };
    Box& box = AddBox({});
    Open(Levels::Editing);
    UpdateActions();
    Menu nothingSelected;
    Handler::FillChangeMenu(nothingSelected, actions);
    EXPECT_THAT(texts(nothingSelected), testing::IsEmpty());

    Selection::Select(box, true);
    // The menus are filled from the actions, so these are brought up to date with the new
    // selection first.
    AwaitFrame();
    UpdateActions();
    Menu change;
    Handler::FillChangeMenu(change, actions);
    EXPECT_EQ(texts(change).back(), "Deselect");

    Menu modify;
    Handler::FillModifyMenu(modify, actions, SimulatorView::ToolModes::Normal);
    const std::vector<std::string> editing = texts(modify);
    // Has to stop the test when it fails: with fewer than two lines, editing.size() - 2 would wrap
    // round to a huge index.
    ASSERT_GE(editing.size(), 4u);
    EXPECT_EQ(editing.front(), "Clone..");
    EXPECT_EQ(editing.back(), "Properties..");
    EXPECT_EQ(editing[editing.size() - 2], "-");

    Perform(actions.MapMaterial);
    Menu mapping;
    Handler::FillModifyMenu(mapping, actions, view->GetToolMode());
    EXPECT_THAT(texts(mapping), testing::ElementsAre("Map to extents", "Reset mapping"));
}

TEST_F(EditingTest, EachToolModeEndsWithItsOwnEndAction) {
    using Feature = Support::Navigator::Feature;
    using enum SimulatorView::ToolModes;
    Box& box = AddBox({});
    box.Part->Material.Material.Set(std::make_unique<Material>(&project), WithoutUndo);
    Selection::Select(box, true);
    Open(Levels::Editing);
    // Holds the addresses of the actions themselves. The members of `modes` are references to the
    // same actions, so `other == &end` below picks out the mode's own End action.
    UserAction* const ends[] = {&actions.EndReplacing, &actions.EndMapping, &actions.EndFocusing};
    const auto exitShown = [&] {
        bool shown = false;
        view->Invoke([&] { shown = (view->GetNavigator().Features & Feature::ExitButton) != 0; });
        return shown;
    };
    UpdateActions();
    // Fails if an End action is either claimed or enabled, as neither may be the case before a
    // mode has started.
    for (const UserAction* end : ends)
        EXPECT_FALSE(end->IsClaimed() || end->IsEnabled()) << end->GetText().ToUtf8();

    const struct {
        UserAction& Start;
        UserAction& End;
        SimulatorView::ToolModes Mode;
        const char* Text;
    } modes[] = {
        {actions.Replace, actions.EndReplacing, Replacing, "End replacing"},
        {actions.MapMaterial, actions.EndMapping, MaterialMapping, "End mapping"},
        {actions.Focus, actions.EndFocusing, Focusing, "End focusing"},
    };
    // Each round starts in the normal mode and has to come back to it, or the next Start would be
    // tried from within another mode.
    for (const auto& [start, end, mode, text] : modes) {
        EXPECT_EQ(end.GetText().ToUtf8(), text);
        Perform(start);
        UpdateActions();
        ASSERT_EQ(view->GetToolMode(), mode) << text;
        EXPECT_TRUE(exitShown()) << text;
        // Performs the End actions of the two other modes while this one is on. They are disabled
        // then, and the mode must survive them.
        for (UserAction* other : ends) {
            EXPECT_EQ(other->IsEnabled(), other == &end) << text;
            if (other != &end)
                Perform(*other);
        }
        EXPECT_EQ(view->GetToolMode(), mode) << "another mode's End action leaves it on";

        Perform(end);
        UpdateActions();
        EXPECT_EQ(view->GetToolMode(), Normal) << text;
        EXPECT_FALSE(end.IsEnabled()) << text;
        EXPECT_FALSE(exitShown()) << text;
        EXPECT_TRUE(actions.Delete.IsEnabled()) << "editing comes back after " << text;
    }
}

} // namespace UI::Windows
