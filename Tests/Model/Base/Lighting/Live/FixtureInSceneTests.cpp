/*
 * Exercises fixtures as parts of a project: how a host carries its yoke and front mount, which
 * edits and change messages it offers, how it is drawn on a plot, and whether it keeps up with DMX
 * while being edited. Most tests start from a profile equipped with both accessories, change it,
 * let the mechanics settle and compare the result. The two DMX tests share one routine that edits
 * on the test's thread while two others send levels and step the mechanics. That routine relies on
 * undo to restore the rig after each round.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/RigTest.h"
#include "Tests/Support/VectorMatchers.h"
#include "Tests/Support/WorkerPool.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <thread>

namespace Model::Base {
namespace {

using namespace Tools::Fixtures;
using Tests::IsNear;

class FixtureInScene : public Tests::RigTest {
protected:
    // Both accessories are mounted without undo, so the undo stack holds no step that would take
    // them off again.
    FixturePointer CreateEquippedProfile() {
        auto profile = CreateProfile(&project);
        profile->SetFrontMount(CreateScroller(&project), WithoutUndo);
        profile->SetYoke(CreateMovingYoke(&project), WithoutUndo);
        return profile;
    }

    /// Edits a rig, in 60 rounds with undo, while DMX arrives and the mechanics step on threads of their own.
    void FollowDmxWhileEdited();
};

TEST_F(FixtureInScene, AccessoriesMoveOnlyWithTheirHostAndKeepItThroughUndo) {
    // Undo and Redo take the host out of the project and put it back, after which the yoke must
    // still point at the same host object.
    LightingFixture& host = project.Selectables.Add(CreateEquippedProfile());
    Undo();
    Redo();
    ASSERT_EQ(host.Yoke->Host.Get(), &host);

    // The yoke is moved on its own as well, and that move must have no effect. If it counted, the
    // yoke would stand at (2, 4, 6): once carried by the host and once by itself.
    for (LightingFixture* fixture : {&host, host.Yoke.Get()})
        fixture->Transform(TransformViews::Model, Matrix4f::Translation(1, 2, 3), TransformModes::World, WithUndo);
    EXPECT_EQ(host.Yoke->GetPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(host.FrontMount->GetPosition(), Vector3f(1, 2, 3));
    EXPECT_NEAR(host.FrontMount->GetExtent({}).Max.y, host.GetExtent({}).Min.y, 1e-4f) << "it sits on the lens";

    project.Selectables.Remove(host);
    Undo();
    EXPECT_EQ(host.FrontMount->Host.Get(), &host);
    // Tilting the yoke must turn the host's beam to the horizontal, and the scroller's part must
    // take over the host's head matrix, so that it stays in front of the lens.
    host.Yoke->SetFeatureValue(FixtureFeature::Tilt, 0, 0.75f, false, nullptr);
    Settle();
    EXPECT_THAT(DirectionOf(host), IsNear({0, 0, -1}, 1e-4f));
    EXPECT_EQ(host.FrontMount->Parts.GetAt(0)->LiveTransform.Get(), host.HeadMatrix.Get());
}

TEST_F(FixtureInScene, OffersTheEditsThatFitIt) {
    using enum EditOperations;
    const FixturePointer bare = CreateProfile(&project), equipped = CreateEquippedProfile(),
                         head = CreateMovingHead(&project), scroller = CreateScroller(&project);
    // Each row names the fixture under the pointer, the one being dropped on it, and the edits
    // that must be on offer. A scroller can be attached to a bare profile, but where a front mount
    // is already in place it is offered as a replacement instead.
    const struct {
        const LightingFixture* Target;
        const LightingFixture* Dropped;
        std::vector<EditOperations> Offered;
    } cases[] = {
        {bare.get(), scroller.get(), {Move, DropGobo, AttachAccessory, FocusByPlacement}},
        {bare.get(), head.get(), {Move, DropGobo, ReplaceByFixture, FocusByPlacement}},
        {equipped.get(), scroller.get(), {Move, DropGobo, ReplaceByFixture, FocusByPlacement}},
        {equipped.get(), head.get(), {Move, DropGobo, FocusByPlacement}},
        {head.get(), scroller.get(), {Move, Focus}},
        {equipped->Yoke.Get(), head.get(), {Focus}},
    };
    for (const auto& each : cases) {
        OperationsMask mask;
        mask.Template = each.Dropped;
        each.Target->GetOperationFlags(mask);
        // The candidates stand in the same order as in the rows above, because vectors compare
        // element by element. RemoveGobos is in no row, so offering it fails any case.
        std::vector offered = {Move, DropGobo, RemoveGobos, AttachAccessory, ReplaceByFixture, Focus, FocusByPlacement};
        std::erase_if(offered, [&](EditOperations operation) { return !mask.IsEnabled(operation); });
        EXPECT_EQ(offered, each.Offered) << &each - cases;
    }
}

TEST_F(FixtureInScene, AVisitorGoesAsDeepAsItsScope) {
    LightingFixture& host = Hang(CreateEquippedProfile());
    // The node type is passed as an empty type_identity value, which lets the compiler deduce it
    // for the lambda's template parameter.
    const auto count = [&]<typename Node>(std::type_identity<Node>, ProjectVisitor::Scopes scope) {
        int met = 0;
        FunctionVisitor<Node> visitor([&](Node&) { ++met; }, ProjectVisitor::FilterModes::All, scope);
        host.Walk(visitor);
        return met;
    };
    using enum ProjectVisitor::Scopes;
    // The three objects are the profile, its yoke and its front mount. Filters are met only at the
    // widest scope, so a visitor looking for them with a narrower one finds nothing and reports no
    // error.
    EXPECT_EQ(count(std::type_identity<Object>(), Objects), 3);
    EXPECT_EQ(count(std::type_identity<Object>(), ObjectsAndViews), 6);
    EXPECT_EQ(count(std::type_identity<Filter>(), ObjectsAndViews), 0);
    EXPECT_EQ(count(std::type_identity<Filter>(), Project), 9);
}

TEST_F(FixtureInScene, AnnouncesWhatTheViewsMustRedraw) {
    using testing::Contains;
    using testing::Not;
    LightingFixture& profile = Hang(CreateEquippedProfile());
    Tests::ChangeLog log(profile);
    AddToSlot(profile, Filters::Red);
    EXPECT_THAT(log.Take(), Contains(Object::PlotAppearanceChangedId));
    profile.ExternalAccessory.Set(LightingFixture::AccessoryTypes::TopHat, WithUndo);
    EXPECT_THAT(log.Take(), Contains(Object::AppearanceChangedId));

    // A change of brightness leaves the shape of the fixture alone, so shadows need no update;
    // panning the yoke moves the body and does need one.
    profile.SetFeatureValue(FixtureFeature::Intensity, 0, 1, false, nullptr);
    Settle();
    EXPECT_THAT(log.Take(), Not(Contains(Object::ShadowCastingChangedId)));
    profile.Yoke->SetFeatureValue(FixtureFeature::Pan, 0, 1, false, nullptr);
    Settle();
    EXPECT_THAT(log.Take(), Contains(Object::ShadowCastingChangedId));
}

TEST_F(FixtureInScene, TheSymbolSnapsAndStandsInForTheBodyWhereItIsUsed) {
    using Core::Types::ToRadians;
    using enum LightingFixture::PlotSymbolSnaps;
    LightingFixture& profile = Hang(CreateEquippedProfile());
    // Each row holds the snap, the direction in degrees and the angle expected. For 100, the
    // nearest quarter turn is 90, but the nearest diagonal is 135, as 45 lies further off. With
    // None the angle is still not exact: 10 degrees is 0.1745 radians and comes back as 0.2, which
    // is 11.459 degrees.
    const std::tuple<LightingFixture::PlotSymbolSnaps, float, float> cases[] = {{Degrees90, 100, 90},
                                                                                {Degrees90Diagonal, 100, 135},
                                                                                {Degrees30, 20, 30},
                                                                                {Degrees30, 10, 0},
                                                                                {None, 10, 11.459f}};
    for (const auto& [snap, direction, snapped] : cases) {
        const auto pointing = [](float degrees) {
            const Matrix4f level = Matrix4f::RotationX(Core::Types::HalfPi);
            // Subtracts from the angle that the tipped matrix already reports about Y, so that
            // only the wanted direction is left.
            return level * Matrix4f::RotationY(level.GetAngleAboutY() - ToRadians(degrees));
        };
        profile.PlotSymbolSnap.Set(snap, WithoutUndo);
        profile.Transformation.Set(pointing(direction), WithoutUndo);
        EXPECT_THAT(profile.GetSymbolRotation(PlotDirections::Top),
                    Tests::IsNearMatrix(Matrix4f::RotationY(-ToRadians(snapped)), 1e-4f))
            << direction;
    }

    const ExtentQuery top{.Direction = PlotDirections::Top, .Space = ModelSpaces::Plot};
    // Seen from the top, the flat symbol replaces the body, so the extent has no height. From the
    // front the body itself is measured.
    EXPECT_NEAR(profile.GetExtent(top).GetSize().y, 0, 1e-5f);
    EXPECT_EQ(profile.GetExtent({.Direction = PlotDirections::Front, .Space = ModelSpaces::Plot}),
              profile.GetExtent({}));
    profile.PlotSymbolUse.Set(LightingFixture::PlotSymbolUses::Never, WithUndo);
    EXPECT_NEAR(profile.GetExtent(top).Min.y, profile.GetExtent({}).Min.y + 1.5f, 1e-5f);

    EXPECT_GT(profile.FrontMount->GetSymbolInformation(PlotDirections::Top).VerticalOffset, 0.01f);
    EXPECT_GT(profile.GetSymbolInformation(PlotDirections::Top).AccessoryHeight, 0.02f);
}

TEST_F(FixtureInScene, FollowsDmxWhileItIsEdited) {
    FollowDmxWhileEdited();
}

TEST_F(FixtureInScene, FollowsDmxWhileItIsEditedInABigShowThatSharesTheStepWithTheWorkers) {
    const Tests::WorkerPool pool(3);
    const auto head = CreateMovingHead(&project);
    // Added without undo on purpose: FollowDmxWhileEdited undoes until nothing is left, which
    // would otherwise remove these heads in the first round.
    for (int count = 0; count < 300; ++count)
        project.Selectables.AddWithoutUndo(head->CloneFixture(&project));
    FollowDmxWhileEdited();
}

void FixtureInScene::FollowDmxWhileEdited() {
    LightingFixture& profile = Rig(CreateEquippedProfile());
    LightingFixture& spot = Rig(CreateMovingSpot(&project));
    // Patched without undo, so the addresses are still there for the final checks once the loop
    // has emptied the undo stack.
    profile.Yoke->Patch(2, &universe, 0, WithoutUndo);
    profile.FrontMount->Patch(3, &universe, 0, WithoutUndo);
    {
        // The level wraps around in its eight bits, for example from 252 to 3. As 7 is odd, it
        // passes through all 256 levels before it repeats.
        const std::jthread console([&](std::stop_token stop) {
            for (std::uint8_t level = 0; !stop.stop_requested(); level += 7, std::this_thread::yield())
                Tests::ReceiveLevels(universe, 0, std::vector(MovingSpot::ChannelCount, level));
        });
        const std::jthread mechanics([&](std::stop_token stop) {
            for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::microseconds(50))) {
                Clock.Step(std::chrono::milliseconds(25));
                Manager.StepMechanics();
            }
        });

        const auto gobo = CreateGobo(&project, Gobos::Dots);
        for (int round = 0; round < 60; ++round) {
            spot.Wheels.GetAt(1)->FrameList->Frames.GetAt(1)->Gobo.Set(gobo->Clone(&project), WithUndo);
            profile.SetFrontMount(nullptr, WithUndo);
            profile.SetYoke(CreateMovingYoke(&project), WithUndo);
            profile.LightSources.GetAt(0)->ActiveOptics.Set(round % 3, WithUndo);
            spot.AimAt({1, -2, 3}, nullptr, WithUndo);
            spot.SynchronizeLiveState();
            StateOf(spot);
            project.Selectables.Remove(profile);
            project.Selectables.Remove(spot);
            // Undoing to the bottom of the stack brings back both fixtures and the old mounts, so
            // the next round starts from the same rig.
            while (UndoCount() > 0)
                Undo();
        }
    }
    // Both threads were stopped and joined at the end of the block above, so no other level can
    // overwrite this one before the checks.
    Send({{0, 255}});
    EXPECT_TRUE(profile.GetBeams()[0]->IsLit(BeamOf(profile)));
    EXPECT_EQ(BeamOf(profile).WheelCurrentFrames[10].Kind, SlotFrame::Kinds::Filter);
}

} // namespace
} // namespace Model::Base
