/*
 * Checks how the placement operations turn, spread, align and measure objects, above all that a
 * selected group counts as one item. AddPair builds such a group from two cubes, and Turn gives
 * the selection a quarter turn about Y, which takes (x, 0, z) to (z, 0, -x). The set-up leaves no
 * undo steps, so UndoCount shows those of the operations. In a plot view the result can go to
 * PlotTopTransformation and leave the real position as it was.
 */
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Operations/Placement/AlignOperation.h"
#include "Model/Operations/Placement/GetExtentOperation.h"
#include "Model/Operations/Placement/SpreadEvenOperation.h"
#include "Model/Operations/Placement/TransformOperation.h"
#include "Tests/Model/Operations/OperationTest.h"

#include <cmath>
#include <numbers>

namespace Model::Operations {

class PlacementTest : public OperationTest {
protected:
    /// Two selected unit cubes in a selected group.
    std::pair<Static*, Static*> AddPair(float firstX, float secondX) {
        Group& group = project.Selectables.AddWithoutUndo(Group::Create(&project));
        const auto add = [&](float x) {
            Static& member = group.Members.AddWithoutUndo(CreateBlock());
            member.Transformation.Set(Matrix4f::Translation(x, 0, 0), WithoutUndo);
            member.SetSelected(true);
            return &member;
        };
        group.SetSelected(true);
        // A braced list is evaluated from left to right, so the cube at firstX is added and
        // selected first.
        return {add(firstX), add(secondX)};
    }

    void Turn(TransformModes mode) {
        TransformOperation::Run(project, TransformViews::Model, Matrix4f::RotationY(std::numbers::pi_v<float> / 2),
                                mode, TransformOperation::Targets::Selected, WithUndo);
    }
};

TEST_F(PlacementTest, AGroupTurnsAsOne) {
    const auto [first, second] = AddPair(0, 2);
    Turn(TransformModes::AboutOwnPosition);
    // The centre of the group is (1, 0, 0). The first cube's offset from it, (-1, 0, 0), turns to
    // (0, 0, 1), which gives (1, 0, 1).
    EXPECT_THAT(first->GetPosition(), IsNear(Vector3f(1, 0, 1)));
    EXPECT_THAT(second->GetPosition(), IsNear(Vector3f(1, 0, -1)));
    EXPECT_EQ(UndoCount(), 1u);

    // Brings the cubes back to 0 and 2, from which the second mode is worked out.
    Undo();
    Turn(TransformModes::PositionOnly);
    // Here the centre itself turns to (0, 0, -1), and both cubes shift with it by (-1, 0, -1).
    EXPECT_THAT(first->GetPosition(), IsNear(Vector3f(-1, 0, -1)));
    EXPECT_THAT(second->GetPosition(), IsNear(Vector3f(1, 0, -1)));
    // The x axis still points along x: this mode moves the cubes but does not turn them.
    EXPECT_THAT(first->Transformation.Get().GetAxis(0), IsNear(Vector3f(1, 0, 0)));
}

TEST_F(PlacementTest, AGroupIsSpreadAsOneItem) {
    AddSelected(CreateBlock());
    AddSelected(CreateBlock(), {10, 0, 0});
    const auto [first, second] = AddPair(1, 3);
    SpreadEvenOperation::Run(project, {});
    // Items are ordered by position, not by selection. The group's centre, 2, lies between 0 and
    // 10 and goes to 5, so both members move by 3.
    EXPECT_FLOAT_EQ(first->GetPosition().x, 4);
    EXPECT_FLOAT_EQ(second->GetPosition().x, 6);
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(PlacementTest, OnlyTheMarkedMembersMoveWithTheirGroup) {
    const auto [first, second] = AddPair(0, 2);
    for (Static* member : {first, second})
        member->SetSelected(false);
    second->Marked.Set(true, WithoutUndo);
    TransformOperation::Run(project, TransformViews::Model, Matrix4f::RotationY(std::numbers::pi_v<float> / 2),
                            TransformModes::AboutOwnPosition, TransformOperation::Targets::Marked, WithUndo);
    EXPECT_THAT(first->GetPosition(), IsNear(Vector3f(0, 0, 0)));
    // The pivot is still the centre of the whole group, (1, 0, 0). About its own centre the marked
    // cube would have stayed at (2, 0, 0).
    EXPECT_THAT(second->GetPosition(), IsNear(Vector3f(1, 0, -1)));
}

TEST_F(PlacementTest, InAPlotOnlySingleObjectsAlignInTheirAdjustment) {
    const Static& single = AddSelected(CreateBlock());
    const auto [first, second] = AddPair(7, 9);
    AlignOperation::Run(project, {.View = TransformViews::PlotTop}, AlignOperation::Anchors::Minimum, 2);
    EXPECT_FLOAT_EQ(single.GetPosition().x, 0);
    // The cube's lower side goes from -0.5 to 2. That shift of 2.5 is kept in the plot adjustment
    // alone.
    EXPECT_FLOAT_EQ(single.PlotTopTransformation.Get().GetTranslation().x, 2.5f);
    // The group's lower side is at 6.5, so both members shift by -4.5, and in their real
    // positions.
    EXPECT_FLOAT_EQ(first->GetPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(second->GetPosition().x, 4.5f);
    EXPECT_EQ(first->PlotTopTransformation.Get(), Matrix4f());
}

TEST_F(PlacementTest, ALabelMovesWithItsGroupOnlyWhenItsHostDoes) {
    Group& group = project.Selectables.AddWithoutUndo(Group::Create(&project));
    LightingFixture& moved = group.Members.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
    moved.Transformation.Set(Matrix4f::Translation(2, 0, 0), WithoutUndo);
    moved.SetSelected(true, true);
    const LightingFixture& kept = group.Members.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
    // Selects the label but not its fixture. The fixture stays where it is, yet still counts
    // towards the centre of the group.
    kept.PlotBlock->SetSelected(true);
    group.SetSelected(true);

    // The centre of the group, (1, 0, 0), turns to (0, 0, -1), and the group moves as it does.
    TransformOperation::Run(project, TransformViews::PlotTop, Matrix4f::RotationY(std::numbers::pi_v<float> / 2),
                            TransformModes::PositionOnly, TransformOperation::Targets::Selected, WithUndo);
    EXPECT_THAT(moved.PlotTopTransformation.Get().GetTranslation(), IsNear(Vector3f(-1, 0, -1)));
    // Its label moves as far, in the label's own space.
    EXPECT_NEAR(moved.PlotBlock->PlotTopTransformation.Get().GetTranslation().Length(), std::sqrt(2.0f), 1e-5f);
    // A label at the origin that turns about itself stays.
    EXPECT_EQ(kept.PlotTopTransformation.Get(), Matrix4f());
    EXPECT_THAT(kept.PlotBlock->PlotTopTransformation.Get().GetTranslation(), IsNear(Vector3f()));
}

TEST_F(PlacementTest, TheExtentOfTheSceneLeavesOutCameras) {
    AddSelected(CreateBlock());
    AddSelected(Camera::Create(&project), {10, 0, 0});
    // The cube reaches 0.5 from its centre; the camera at 10 must not stretch that.
    EXPECT_FLOAT_EQ(GetExtentOperation::Run(project, {}, false).Max.x, 0.5f);
    // A bound rather than an exact value leaves the camera's own size open.
    EXPECT_GT(GetExtentOperation::Run(project, {}, true).Max.x, 9);
}

TEST_F(PlacementTest, AnOperationJoinsAnOpenEdit) {
    AddPair(0, 2);
    {
        // The guard holds one edit open over both turns, so they make one undo step, counted after
        // the guard has ended.
        const WriteGuard guard(project);
        Turn(TransformModes::World);
        Turn(TransformModes::World);
    }
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(PlacementTest, SpreadsAndAligns) {
    const Static* cubes[] = {&AddSelected(CreateBlock()), &AddSelected(CreateBlock(), {5, 0, 0}),
                             &AddSelected(CreateBlock(), {1, 0, 0})};
    // By position the cubes stand at 0, 1 and 5. The outer two stay, and the one between them goes
    // to 2.5, although it was selected last.
    SpreadEvenOperation::Run(project, {});
    EXPECT_FLOAT_EQ(cubes[1]->GetPosition().x, 5);
    EXPECT_FLOAT_EQ(cubes[2]->GetPosition().x, 2.5f);

    const auto [first, second] = AddPair(7, 9);
    // Each single cube brings its own lower side to -0.5, so its centre lands on 0. The group's
    // side goes from 6.5 to -0.5, a shift of -7 that takes 7 and 9 to 0 and 2.
    AlignOperation::Run(project, {}, AlignOperation::Anchors::Minimum, -0.5f);
    for (const Static* cube : cubes)
        EXPECT_FLOAT_EQ(cube->GetPosition().x, 0);
    EXPECT_FLOAT_EQ(first->GetPosition().x, 0);
    EXPECT_FLOAT_EQ(second->GetPosition().x, 2);
}

} // namespace Model::Operations
