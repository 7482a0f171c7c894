/*
 * Checks how objects get selected and what can then be done with them: picking by click or
 * rectangle, grouping, cloning, numbering, deleting, marking and highlighting. Selection order
 * matters throughout, because numbering and the expected lists follow it; SelectOnly sets that
 * order and Selected reads it back from the selection stamps. The later tests ask the operations
 * mask which edits a given selection supports, and which of those are enabled in the model or in a
 * plot view.
 */
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Scene/Selection/Highlight.h"
#include "Model/Base/Scene/Selection/Marking.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/GetSelectionOperationsMaskOperation.h"
#include "Tests/Model/Base/Scene/Objects/SceneTest.h"

namespace Model::Base {

using Selection::PickModes;
using testing::ElementsAre;

/// Three cubes that stand, from left to right and from the bottom up, in the order b, c, a.
struct SelectionTest : SceneTest {
    // The visitor meets the objects in project order; sorting by stamp turns that into the order
    // in which they were selected.
    std::vector<const Selectable*> Selected() const {
        std::vector<const Selectable*> selected;
        Marking::AllVisitor visitor([&](const Selectable& each) {
            if (each.Selected.Get())
                selected.push_back(&each);
        });
        project.Accept(visitor);
        std::ranges::sort(selected, {}, &Selectable::GetSelectionStamp);
        return selected;
    }

    // Clears first and then selects one by one, so the order of the list becomes the order of
    // selection.
    void SelectOnly(std::initializer_list<Selectable*> items) {
        Selection::Clear(project);
        for (Selectable* item : items)
            Selection::Select(*item, true);
    }

    // Works the mask out anew on each call, so it follows edits made between two expectations.
    OperationsMask Mask(TransformViews view = TransformViews::Model) const {
        return Operations::GetSelectionOperationsMaskOperation::Run(project, ProjectVisitor::FilterModes::Selected,
                                                                    view);
    }

    Static& a = AddCube({3, 3, 0});
    Static& b = AddCube({1, 1, 0});
    Static& c = AddCube({2, 2, 0});
};

TEST_F(SelectionTest, ClicksTakeTheNearestHitAndAddTheNextOnes) {
    const auto click = [&](PickModes mode) {
        // The hits are listed farthest first, with c nearest at 1, so a pick that just took the
        // first item would fail.
        return Selection::SelectPicked(project,
                                       {.Items = {{&a, 3}, {&b, 2}, {&c, 1}}, .Mode = mode, .IsSinglePoint = true});
    };
    SelectOnly({&a});
    EXPECT_TRUE(click(PickModes::Replace));
    EXPECT_THAT(Selected(), ElementsAre(&c));

    // Each added click takes the nearest hit that is not selected yet: first b, then a. The third
    // finds none left and reports no change, and a Replace on a hit already selected leaves the
    // selection alone.
    EXPECT_TRUE(click(PickModes::Add) && click(PickModes::Add));
    EXPECT_FALSE(click(PickModes::Add) || click(PickModes::Replace));
    EXPECT_THAT(Selected(), ElementsAre(&c, &b, &a));

    // Toggle looks at the nearest hit alone, so it deselects c and leaves the others.
    EXPECT_TRUE(click(PickModes::Toggle));
    EXPECT_THAT(Selected(), ElementsAre(&b, &a));
    EXPECT_TRUE(click(PickModes::Only));
    EXPECT_THAT(Selected(), ElementsAre(&c));

    // A click on nothing changes nothing when adding, but clears the selection in the default
    // mode.
    EXPECT_FALSE(Selection::SelectPicked(project, {.Mode = PickModes::Add}));
    EXPECT_TRUE(Selection::SelectPicked(project, {}));
    EXPECT_THAT(Selected(), ElementsAre());
    // Selecting is not an edit and leaves nothing to undo.
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(SelectionTest, ARectangleSelectsInTheOrderOnTheScreen) {
    // With no distances given, the items are ordered by where they appear, from left to right by
    // default.
    Selection::Pick pick{.Items = {{&a}, {&b}, {&c}}};
    Selection::SelectPicked(project, pick);
    EXPECT_THAT(Selected(), ElementsAre(&b, &c, &a));

    pick.Order = Selection::PickOrders::TopToBottom;
    Selection::SelectPicked(project, pick);
    EXPECT_THAT(Selected(), ElementsAre(&a, &c, &b));

    SelectOnly({&b});
    // The view turns the scene upside down, so from the top the order is now b, c, a. Toggling
    // takes b out and adds c before a.
    pick.View = Matrix4f::Scaling(1, -1, 1);
    pick.Mode = PickModes::Toggle;
    Selection::SelectPicked(project, pick);
    EXPECT_THAT(Selected(), ElementsAre(&c, &a));
}

TEST_F(SelectionTest, APickOfWholeGroupsTakesTheOutermostOnce) {
    Group& outer = Add<Group>();
    Group& inner = outer.Members.AddWithoutUndo(Group::Create(&project));
    Static& first = AddCube({}, &inner);
    Static& second = AddCube({}, &outer);

    // Both hits lie in the same outermost group. It is selected once with all its contents, so the
    // counter stops at 4, one stamp for each of the four objects.
    Selection::SelectPicked(project, {.Items = {{&first}, {&second}}, .WholeGroups = true});
    EXPECT_THAT(Selected(), ElementsAre(&outer, &inner, &first, &second));
    EXPECT_EQ(project.SelectionCounter, 4);

    Selection::ExistsVisitor counts;
    project.Accept(counts);
    EXPECT_EQ(counts.SelectedCount, 4);
    // Of the four selected objects, the outer group alone stands in the root list.
    EXPECT_EQ(counts.SelectedRootCount, 1);
}

TEST_F(SelectionTest, GroupingUngroupingAndDeletingAreOneStepEach) {
    SelectOnly({&c, &a});
    Selection::GroupSelected(project);
    // The root list was a, b, c. With a and c moved into the group, b comes first and the group
    // second. The members keep the list order a, c although c was selected first.
    auto& group = static_cast<Group&>(*project.Selectables.GetAt(1));
    EXPECT_THAT(Selected(), ElementsAre(&group, &a, &c));

    Selection::UngroupSelected(project);
    EXPECT_THAT(Listed(project.Selectables), ElementsAre(&b, &a, &c));
    EXPECT_THAT(Selected(), ElementsAre(&a, &c));

    Selection::DeleteSelected(project);
    EXPECT_THAT(Listed(project.Selectables), ElementsAre(&b));
    EXPECT_EQ(UndoCount(), 3u);

    // Undo brings the deleted objects back, but not selected.
    Undo();
    EXPECT_THAT(Selected(), ElementsAre());
    // The group returns as the same object, which is why the reference taken earlier can still be
    // used.
    Undo();
    EXPECT_THAT(Listed(group.Members), ElementsAre(&a, &c));
    Undo();
    EXPECT_THAT(Listed(project.Selectables), ElementsAre(&a, &b, &c));
    Redo();
    EXPECT_THAT(Listed(project.Selectables), ElementsAre(&b, &group));
}

TEST_F(SelectionTest, ClonesAreTurnedAboutThePivotAndNumberedInOrder) {
    SelectOnly({&AddCube({1, 0, 0})});
    // The third argument is a turn in degrees that adds up from clone to clone: 90, 180 and 270
    // about Y. The clones take over the selection from the original.
    Selection::CloneSelected(project, {}, {0, 90, 0}, {}, 3);
    EXPECT_EQ(UndoCount(), 1u);

    const auto clones = Selected();
    ASSERT_EQ(clones.size(), 3u);
    EXPECT_THAT(clones[0]->AsObject()->GetPosition(), IsNear({0, 0, 1}));
    EXPECT_THAT(clones[1]->AsObject()->GetPosition(), IsNear({-1, 0, 0}));
    EXPECT_THAT(clones[2]->AsObject()->GetPosition(), IsNear({0, 0, -1}));

    const struct {
        std::int32_t Overlap, Gap;
        std::array<String, 3> Units;
        std::int32_t NextStart;
    } cases[] = {{1, 0, {"<1>", "<2>", "<3>"}, 4}, {1, 1, {"<1>", "<3>", "<5>"}, 7}, {2, 0, {"<1>", "<1>", "<2>"}, 3}};
    project.SequentialUnitPrefix.Store("<");
    project.SequentialUnitPostfix.Store(">");
    for (const auto& [overlap, gap, units, nextStart] : cases) {
        project.SequentialUnitOverlap.Store(overlap);
        project.SequentialUnitGap.Store(gap);
        Selection::AssignSequentialUnits(project);
        for (std::size_t index = 0; index < 3; ++index)
            EXPECT_EQ(clones[index]->AsObject()->Unit.Get(), units[index]);
        EXPECT_EQ(project.SequentialUnitStart.Get(), nextStart);
        // The undo also restores the start number, so each case begins at 1 again.
        Undo();
    }
}

TEST_F(SelectionTest, ACloneOfAGroupIsTurnedAndThenMoved) {
    Group& group = Add<Group>();
    AddCube({2, 0, 0}, &group);
    SelectOnly({&group});
    Selection::CloneSelected(project, {0, 0, 5}, {0, 0, 90}, {1, 0, 0}, 1);
    // Relative to the pivot the cube is at (1, 0, 0). The turn takes that to (0, -1, 0), adding
    // the pivot gives (1, -1, 0), and the move comes last. Index 0 is the cloned group and index 1
    // the cube in it.
    EXPECT_THAT(Selected().at(1)->AsObject()->GetPosition(), IsNear({1, -1, 5}));
}

TEST_F(SelectionTest, AClonesTurnAboutZComesBeforeThatAboutX) {
    SelectOnly({&AddCube({1, 0, 0})});
    Selection::CloneSelected(project, {}, {90, 0, 90}, {}, 1);
    // The turn about Z takes the cube to (0, -1, 0) and the one about X then to (0, 0, -1). With X
    // first the cube would stay on its axis and end at (0, -1, 0).
    EXPECT_THAT(Selected().at(0)->AsObject()->GetPosition(), IsNear({0, 0, -1}));
}

TEST_F(SelectionTest, CircuitsGoToFixturesAlone) {
    auto& fixture = project.Selectables.Add(LightingFixture::Create(&project, LightingFixture::Types::Fixed));
    project.SequentialCircuitStart.Store(8);
    // The static comes first in the selection but must not use up a number, so the fixture gets 8
    // and the next start is 9.
    SelectOnly({&a, &fixture});
    Selection::AssignSequentialCircuits(project);
    EXPECT_EQ(fixture.Circuit.Get(), "8");
    EXPECT_EQ(project.SequentialCircuitStart.Get(), 9);
}

TEST_F(SelectionTest, AnAccessoryIsDeletedFromItsHost) {
    auto& host = project.Selectables.Add(LightingFixture::Create(&project, LightingFixture::Types::Fixed));
    host.SetFrontMount(LightingFixture::Create(&project, LightingFixture::Types::FrontMount), WithoutUndo);
    LightingFixture& accessory = *host.FrontMount;

    SelectOnly({&accessory});
    Selection::DeleteSelected(project);
    // The accessory belongs to its host and not to a list of the project, so deleting it means
    // emptying the mount while the host stays.
    EXPECT_TRUE(host.IsAttached() && !host.FrontMount);
    Undo();
    EXPECT_EQ(host.FrontMount.Get(), &accessory);
    // The undo has to restore the link in both directions.
    EXPECT_EQ(accessory.Host.Get(), &host);
}

TEST_F(SelectionTest, AStaticCanBeReplacedByAFixtureButNotByAnAccessory) {
    SelectOnly({&a});
    for (const auto type : {LightingFixture::Types::Fixed, LightingFixture::Types::Yoke}) {
        const auto dragged = LightingFixture::Create(nullptr, type);
        const auto mask = Operations::GetSelectionOperationsMaskOperation::Run(
            project, ProjectVisitor::FilterModes::Selected, TransformViews::Model, dragged.get());
        EXPECT_EQ(mask.IsEnabled(EditOperations::ReplaceByFixture), type == LightingFixture::Types::Fixed);
    }
}

TEST_F(SelectionTest, MarksBecomeTheSelectionAndThatTheHighlight) {
    auto& smoke = Add<PlainObject>(ObjectKinds::Smoke);
    Marking::SetVisitor mark(true, false);
    project.Accept(mark);
    // b is unmarked but selected, and so shows that SelectMarked also deselects what has no mark.
    // The smoke must not end up selected either.
    b.Marked.Set(false, WithoutUndo);
    SelectOnly({&b, &smoke});
    Marking::AllVisitor selectMarked(Marking::SelectMarked);
    project.Accept(selectMarked);
    EXPECT_THAT(Selected(), ElementsAre(&a, &c));
    // The marks are used up when they become the selection.
    EXPECT_FALSE(a.Marked.Get());

    Selection::CopyToHighlightVisitor highlight;
    project.Accept(highlight);
    EXPECT_TRUE(Highlight::IsMultipleHighlighted(project));

    // An object with a label counts as one, so this is a highlight but not a multiple one. The
    // cubes highlighted before must have lost theirs.
    SelectOnly({&Add<LabelledObject>()});
    project.Accept(highlight);
    EXPECT_TRUE(Highlight::IsAnyHighlighted(project));
    EXPECT_FALSE(Highlight::IsMultipleHighlighted(project));
    Highlight::Clear(project);
    EXPECT_FALSE(Highlight::IsAnyHighlighted(project));
}

TEST_F(SelectionTest, ALockedLayerBlocksEditsButNotNumberingOrCloning) {
    using Edit = EditOperations;
    SelectOnly({&a, &b});
    const auto edits = {Edit::Group,  Edit::DropLayer, Edit::Drag,   Edit::Move,
                        Edit::Rotate, Edit::Replace,   Edit::Delete, Edit::ReplaceByTruss};
    for (const Edit edit : edits)
        EXPECT_TRUE(Mask().IsEnabled(edit));

    // One locked object among the selected ones is enough. The edits remain supported, as the
    // kinds of object allow them, but are no longer enabled.
    b.Layer.Set(&AddLayer(), WithoutUndo);
    b.Layer->Locked.Set(true, WithoutUndo);
    for (const Edit edit : edits)
        EXPECT_TRUE(Mask().IsSupported(edit) && !Mask().IsEnabled(edit));
    for (const Edit edit : {Edit::Unit, Edit::Clone, Edit::Properties, Edit::SelectAllByLayer})
        EXPECT_TRUE(Mask().IsEnabled(edit));
}

TEST_F(SelectionTest, OnlyWholeRootGroupsCanBeBrokenOrDeleted) {
    Group& group = Add<Group>();
    Static& first = AddCube({}, &group);
    Static& second = AddCube({}, &group);

    SelectOnly({&first});
    // A member taken alone cannot leave its group, so both operations are blocked.
    EXPECT_TRUE(Mask().IsBlocked(EditOperations::Delete) && Mask().IsBlocked(EditOperations::Clone));
    // Selecting all members is not the same as selecting the group, so they can be neither grouped
    // nor ungrouped.
    SelectOnly({&first, &second});
    EXPECT_FALSE(Mask().IsSupported(EditOperations::Group) || Mask().IsSupported(EditOperations::BreakGroup));
    SelectOnly({&group, &a});
    EXPECT_TRUE(Mask().IsEnabled(EditOperations::Group) && Mask().IsEnabled(EditOperations::BreakGroup));
}

TEST_F(SelectionTest, PlotViewsMoveLabelsButNotMeasures) {
    constexpr auto Top = TransformViews::PlotTop;
    auto& host = Add<LabelledObject>();
    SelectOnly({host.Label.Get()});
    EXPECT_FALSE(Mask().IsSupported(EditOperations::Move));
    EXPECT_TRUE(Mask(Top).IsEnabled(EditOperations::Move));
    EXPECT_FALSE(Mask(Top).IsSupported(EditOperations::Delete));
    // There is nothing to clear until an adjustment exists. The one set on the host below counts
    // for its label too, but just in the view it belongs to.
    EXPECT_FALSE(Mask(Top).IsSupported(EditOperations::ClearPlotAdjustments));

    host.PlotTopTransformation.Set(Matrix4f::Translation(1, 0, 0), WithoutUndo);
    EXPECT_TRUE(Mask(Top).IsEnabled(EditOperations::ClearPlotAdjustments));
    EXPECT_FALSE(Mask(TransformViews::PlotFront).IsSupported(EditOperations::ClearPlotAdjustments));

    // This object is created as not adjustable in plots, so it can be moved in the model alone.
    SelectOnly({&Add<PlainObject>(ObjectKinds::Measure, false)});
    EXPECT_TRUE(Mask().IsEnabled(EditOperations::Move));
    EXPECT_FALSE(Mask(Top).IsEnabled(EditOperations::Move));
}

TEST_F(SelectionTest, ObjectsShareAnOrientationWhereverTheyStand) {
    auto& symbol = Add<PlainObject>(ObjectKinds::Symbol);
    symbol.Transformation.Set(Matrix4f::RotationX(1), WithoutUndo);
    // The symbol is turned but does not count, and the cubes' different positions do not matter,
    // so the common orientation is the identity.
    SelectOnly({&a, &b, &symbol});
    EXPECT_EQ(Mask().GetCommonOrientation(), Matrix4f::Identity());

    b.Transformation.Set(Matrix4f::RotationX(1), WithoutUndo);
    // As soon as two objects that count are turned differently, there is no common orientation at
    // all.
    EXPECT_FALSE(Mask().GetCommonOrientation());
}

} // namespace Model::Base
