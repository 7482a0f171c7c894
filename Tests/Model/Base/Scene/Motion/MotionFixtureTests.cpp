/*
 * Checks how motion fixtures carry an object along, by feature values or by constructs that are
 * published from outside. A value or pose goes through a mechanics step and then the project's
 * update thread before it shows in the transformation of the load. The tests therefore look at the
 * load through one helper that runs both in this order. The rest covers loops, concurrent updates,
 * the ban on deletion and the stored forms.
 */
#include "Communication/Base/MotionConstruct.h"
#include "Core/Types/Angles.h"
#include "Model/Base/Project/ProjectUpdateThread.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/RealTime/Manager.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"

#include "Communication/Base/Manager.h"
#include "Model/Services.h"

#include <thread>

namespace Model::Base {
namespace {

using namespace Tests;
using Communication::Base::MotionConstruct;

// The scope holds plain pointers to the two managers, so it's declared last: it starts after them
// and ends before them.
struct Machinery {
    std::unique_ptr<Communication::Base::Manager> Communications =
        Communication::Base::Manager::CreateWithoutProviders();
    RealTime::Manager Simulation;
    ServicesScope Services{{.CommunicationManager = Communications.get(), .RealTimeManager = &Simulation}};
};

// The machinery is the first base, so the services are in place before the project is created and
// stay until it's gone.
class Carriers : protected Machinery, public ProjectTest {
protected:
    using enum MotionFixture::Types;
    using enum FixtureFeature;

    MotionFixture& AddCarrier(MotionFixture::Types type, const Matrix4f& placement = {}) {
        auto& fixture = project.Selectables.Add(std::make_unique<MotionFixture>(&project, type));
        fixture.Transformation.Set(placement, WithUndo);
        // The load always hangs on the fixture added last, so a chain built with repeated calls
        // ends at the load.
        load.MotionFixture.Set(&fixture, WithUndo);
        return fixture;
    }

    std::unique_ptr<MotionConstruct> Publish(const String& path, bool isAbsolute) {
        auto construct = std::make_unique<MotionConstruct>(*Communications, "Tracker", path, isAbsolute);
        construct->Publish();
        return construct;
    }

    /// Where the point has been carried to, once everything has come to rest.
    Vector3f Carried(const Vector3f& point) {
        // The step has to come first, because it produces the motion that the update thread then
        // applies to the project.
        Simulation.StepMechanics(true);
        project.GetUpdateThread().WaitUntilIdle();
        return point * load.MotionTransformation.Get();
    }

    Object& load = project.Selectables.Add(std::make_unique<ReportItem>(&project));
};

TEST_F(Carriers, ALinearOneTravelsAlongItsOwnAxes) {
    MotionFixture& fixture = AddCarrier(Linear);
    fixture.XRange.Set(2, WithUndo);
    fixture.XOrigin.Set(9, WithUndo);
    EXPECT_TRUE(fixture.SetFeatureValue(MotionX, 0, 1, false, nullptr));
    // The origin of 9 doesn't shift the load, since a value of 1 carries it by 1.
    EXPECT_THAT(Carried({}), IsNear({1, 0, 0}));
    EXPECT_EQ(fixture.GetMechanicalValue(MotionX, 0), 1);
    EXPECT_EQ(fixture.GetMechanicalValue(MotionRotation, 0), std::nullopt);

    fixture.Transformation.Set(Matrix4f::RotationZ(Core::Types::HalfPi), WithUndo);
    // The value is kept as a share of the range: 1 out of 2 is a half, and a half of -4 is -2. The
    // quarter turn about z sends the fixture's x axis along y. A range of 0 means that z can't
    // move at all.
    fixture.XRange.Set(-4, WithUndo);
    fixture.ZRange.Set(0, WithUndo);
    fixture.SetFeatureValue(MotionZ, 0, 1, false, nullptr);
    EXPECT_THAT(Carried({}), IsNear({0, -2, 0}));

    FixtureControlSet set;
    fixture.BuildControlSet(set);
    // A negative range is reported with its lower end first. The z axis without a range and the
    // unused rotation are left empty.
    EXPECT_EQ(set.Motion, (std::array<FixtureControlSet::Ranges, 4>{{{{-4, 0}}, {{0, 1}}, {}, {}}}));
}

TEST_F(Carriers, ARotatingOneTurnsAboutItsPositionWhateverItsScale) {
    MotionFixture& fixture = AddCarrier(Rotation);
    // Before a value is set, the fixture rests at half a turn.
    EXPECT_THAT(Carried({1, 0, 0}), IsNear({-1, 0, 0}));
    fixture.SetFeatureValue(MotionRotation, 0, 90, false, nullptr);
    EXPECT_THAT(Carried({1, 0, 0}), IsNear({0, 0, 1}));
    EXPECT_EQ(fixture.GetMechanicalValue(MotionRotation, 0), 90);

    fixture.Transformation.Set(Matrix4f::Scaling(3, 3, 3) * Matrix4f::Translation(5, 0, 0), WithUndo);
    fixture.AlphaOrigin.Set(90, WithUndo);
    // The point is 1 away from the pivot at x = 5. The origin of 90 on top of the value of 90
    // makes half a turn and puts it at 4; the scale of 3 has no effect.
    EXPECT_THAT(Carried({6, 0, 0}), IsNear({4, 0, 0}));
}

TEST_F(Carriers, AddUpAlongAChainAndGiveNothingInALoop) {
    std::array<MotionFixture*, 4> chain{};
    for (MotionFixture*& link : chain) {
        link = &AddCarrier(Linear);
        link->SetFeatureValue(MotionY, 0, 1, false, nullptr);
    }
    // The qualifier is needed because MotionFixture on its own would name the class here and not
    // the member of Object.
    for (std::size_t index = 1; index < chain.size(); ++index)
        chain[index]->Object::MotionFixture.Set(chain[index - 1], WithUndo);
    EXPECT_THAT(Carried({}), IsNear({0, 4, 0}));

    // The first two links now carry each other. The other two aren't part of the loop but hang on
    // it, and their share is dropped too.
    chain[0]->Object::MotionFixture.Set(chain[1], WithUndo);
    load.MotionFixture.Set(chain[3], WithUndo);
    EXPECT_THAT(Carried({}), IsNear({}));
}

TEST_F(Carriers, FollowAConstructUntilItIsLost) {
    auto tracker = Publish("Trackers/1", true);
    const auto hoist = Publish("Hoists/1", false);
    MotionFixture& fixture = AddCarrier(Construct, Matrix4f::Translation(5, 0, 0));
    fixture.YOrigin.Set(1, WithUndo);

    fixture.MotionConstruct.Set({.ConstructName = "Hoists/1"}, WithUndo);
    hoist->SetTransformation(Matrix4f::Translation(0, 3, 0));
    // A relative construct moves the load from where it is: 3 less the y origin of 1 gives 2.
    EXPECT_THAT(Carried({5, 0, 0}), IsNear({5, 2, 0}));

    fixture.MotionConstruct.Set({.ConstructName = "Trackers/1"}, WithUndo);
    hoist->SetTransformation(Matrix4f::Translation(0, 4, 0));
    // The tracker hasn't sent a pose yet, so the load stays put, without the origin being
    // subtracted. The hoist no longer matters.
    EXPECT_THAT(Carried({5, 0, 0}), IsNear({5, 0, 0}));
    tracker->SetTransformation(Matrix4f::Translation(0, 3, 0));
    // An absolute pose replaces the fixture's own placement at x = 5, so the load ends at x = 0.
    EXPECT_THAT(Carried({5, 0, 0}), IsNear({0, 2, 0}));

    tracker.reset();
    EXPECT_THAT(Carried({5, 0, 0}), IsNear({5, 0, 0}));
}

TEST_F(Carriers, CanBeDeletedAndRestoredWhilePosesArriveAndConstructsComeAndGo) {
    MotionFixture& fixture = AddCarrier(Construct);
    fixture.MotionConstruct.Set({.ConstructName = "Trackers/1"}, WithUndo);
    std::jthread provider([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            // The construct lives for one round of the loop, so it vanishes and returns while the
            // fixture is being removed and restored.
            const auto tracker = Publish("Trackers/1", true);
            for (int step = 1; step <= 20; ++step)
                tracker->SetTransformation(Matrix4f::Translation(step, 0, 0));
        }
    });
    for (int round = 0; round < 300; ++round) {
        project.Selectables.Remove(fixture);
        Undo();
    }
    provider.request_stop();
    // After the join the last tracker is gone, which makes the resting position the only correct
    // result.
    provider.join();
    EXPECT_THAT(Carried({}), IsNear({}));
    // Undo brings back the same object, not a copy, and also the link from the load.
    EXPECT_EQ(load.MotionFixture.Get(), &fixture);
}

TEST_F(Carriers, CannotBeDeletedByTheUserWhileTheyCarrySomething) {
    const MotionFixture& fixture = AddCarrier(Linear);
    const auto canDelete = [&] {
        OperationsMask mask;
        fixture.GetOperationFlags(mask);
        // Selecting what the fixture carries is offered exactly when deletion is blocked.
        EXPECT_EQ(mask.IsSupported(EditOperations::SelectAllMotionControlled), mask.IsBlocked(EditOperations::Delete));
        return mask.IsEnabled(EditOperations::Delete);
    };
    EXPECT_FALSE(canDelete());
    project.Selectables.Remove(load);
    EXPECT_TRUE(canDelete());
    Undo();
    EXPECT_FALSE(canDelete());
}

TEST_F(Carriers, KeepTheirSettingsInBothFormsAndInCopies) {
    MotionFixture& fixture = AddCarrier(Construct);
    fixture.MotionConstruct.Set({.ConstructName = "Trackers/1"}, WithUndo);
    fixture.ZRange.Set(3, WithUndo);
    fixture.AlphaOrigin.Set(8, WithUndo);

    const ByteVector bytes = StreamOf(fixture);
    // After the construct's name come the three ranges, their origins, and then the range and
    // origin of the rotation. Only the two ends of the stream are compared with fixed bytes.
    const ByteVector tail = ByteBuilder().String("Trackers/1").Floats({1, 1, 3, 0, 0, 0, 360, 8}).Bytes();
    EXPECT_EQ(ToVector(std::span(bytes).first(13)), Hex("00000000 01000000 01 02000000"));
    EXPECT_EQ(ToVector(std::span(bytes).last(tail.size())), tail);

    ProjectSerializationContext context;
    BlockTree root("Project");
    EXPECT_EQ(StreamOf(*FromTree<Selectable>(*fixture.WriteElement(context, root), LatestVersion, &project)), bytes);
    const auto clone = fixture.Clone(&project);
    clone->SetIdentifier(fixture.GetIdentifier());
    EXPECT_EQ(StreamOf(*clone), bytes);

    MotionFixture replacement(&project, Rotation);
    // The settings are taken over, but the type given at construction stays.
    replacement.CopyInstanceFrom(fixture, false);
    EXPECT_EQ(replacement.GetType(), Rotation);
    EXPECT_EQ(replacement.AlphaOrigin.Get(), 8);
}

} // namespace
} // namespace Model::Base
