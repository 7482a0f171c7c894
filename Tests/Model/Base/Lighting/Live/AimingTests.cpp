/*
 * Turns fixtures towards points in space and measures by how much the light misses them. A test
 * hangs a fixture in the rig, aims it or sends it DMX, lets it settle and compares the direction
 * of its beam with the target. This covers moving heads, fixed fixtures that turn as a whole,
 * fixtures in a yoke and mirrors, along with the limits, inversions and trims that change the way
 * from an angle to a control value. Angles are in degrees, and light that isn't aimed falls along
 * -Y.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Project/UniverseFeedbackBuffer.h"
#include "Tests/Support/Model/RigTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"
#include "Tools/Fixtures/FixtureBuilder.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <random>

namespace Model::Base {
namespace {

using namespace Tools::Fixtures;
using Tests::IsNear;

class Aiming : public Tests::RigTest {
protected:
    // The pan range is left to the test, since it decides how much choice the solver has: 540
    // degrees reach a direction in several ways, 180 do not. The tilt always covers 270.
    static FixturePointer CreateHead(Project* project, float panRange) {
        FixtureBuilder builder(project, Library::SuppliedFixtures::MovingHead, LightingFixture::Types::MovingHead,
                               Library::SuppliedSymbols::MovingSpot, 1);
        builder.SetAxes({panRange, 1}, {270, 1});
        builder.AddMovingHead({}, 0.4f);
        builder.AddLightSource(ApertureTypes::Spot, {{.Cell = 1, .DimA = 0.1f}}, 6500);
        return builder.Finish();
    }

    /// In degrees.
    float AimAndMeasureMiss(LightingFixture& fixture, const Vector3f& target) {
        fixture.AimAt(target, nullptr, WithUndo);
        Settle();
        // The length of the cross product of two unit vectors is the sine of the angle between
        // them. It is also zero when the beam points exactly away from the target, which is why
        // the sign of the dot product is checked as well.
        const Vector3f sine = Cross(DirectionOf(fixture).Normalized(), (target - OriginOf(fixture)).Normalized());
        const bool isBehind = Dot(DirectionOf(fixture), target - OriginOf(fixture)) < 0;
        return isBehind ? 180 : Core::Types::ToDegrees(std::asin(sine.Length()));
    }

    // The targets lie up to 8 to either side in X and Z and between -10 and -2 in Y, thus below a
    // fixture that hangs at the origin.
    Vector3f GetRandomTarget() {
        std::uniform_real_distribution<float> across(-8, 8);
        return {across(m_random), -6 + across(m_random) / 2, across(m_random)};
    }

private:
    // The fixed seed makes the engine repeat its sequence in each run, so a shot that misses can
    // be reproduced.
    std::mt19937 m_random{9};
};

TEST_F(Aiming, AHeadFromAStreamFollowsSixteenBitPanAndTilt) {
    auto loaded = Tests::ThroughStream<Selectable>(*CreateMovingHead(nullptr), &project);
    LightingFixture& head = *LightingFixture::AsLightingFixture(&Hang(std::move(loaded)));
    head.Patch(1, &universe, 0, WithoutUndo);
    // Just the coarse bytes are sent. The fine ones stay at zero, which makes both values 0xC000.
    Send({{MovingHead::Pan, 0xC0}, {MovingHead::Tilt, 0xC0}});

    // 49152 / 65535 mapped to -1..1 is 0.50002. Half of 540 times this is 135.006 and half of 270
    // times this is 67.503; the pan angle has the opposite sign to its value.
    const float value = 2 * 0xC000 / 65535.0f - 1;
    EXPECT_NEAR(head.GetPanAngle(value, 540), -135.006f, 1e-3f);
    EXPECT_NEAR(head.GetTiltAngle(value, 270), 67.503f, 1e-3f);
    EXPECT_THAT(DirectionOf(head), IsNear({0.6532f, -0.3826f, 0.6534f}, 1e-4f));

    head.InvertPan.Set(true, WithUndo);
    head.Transformation.Set(Matrix4f::Translation(0, 10, 0), WithUndo);
    Settle();
    EXPECT_THAT(DirectionOf(head), IsNear({-0.6532f, -0.3826f, 0.6534f}, 1e-4f));
    EXPECT_NEAR(OriginOf(head).y, 9.5f, 0.2f);

    // The synchronized transform lags behind the live one until SynchronizeLiveState copies it
    // over, so the two must differ first for the check to mean anything.
    LightingFixturePart& lamp = *head.Parts.GetAt(2);
    EXPECT_NE(lamp.SynchronizedTransform.Get(), lamp.LiveTransform.Get());
    head.SynchronizeLiveState();
    EXPECT_EQ(lamp.SynchronizedTransform.Get(), lamp.LiveTransform.Get());
}

TEST_F(Aiming, ReportsPanAndTiltToTheConsoleOnce) {
    LightingFixture& head = Hang(CreateMovingHead(&project));
    // Measured from the axis of the lamp, the target is 3 aside and 4 down, hence the tilt of
    // atan(3 / 4) = 36.87 degrees.
    const Vector3f target = head.Parts.GetAt(2)->HostAxisOrigin + Vector3f(3, -4, 0);
    const auto angles = head.SolvePanTilt(target).value();
    EXPECT_NEAR(angles.Pan, -90, 1e-3f);
    EXPECT_NEAR(angles.Tilt, -36.87f, 1e-2f);

    UniverseFeedbackBuffer feedback;
    head.AimAt(target, &feedback, WithUndo);
    EXPECT_TRUE(feedback.PanTilts.empty()) << "it has no channel";

    head.Patch(7, &universe, 0, WithoutUndo);
    head.AimAt(target, &feedback, WithUndo);
    // Aiming again at the same point must replace the entry of channel 7 and not add another.
    head.AimAt(target, &feedback, WithUndo);
    ASSERT_EQ(feedback.PanTilts.size(), 1u);
    EXPECT_EQ(feedback.PanTilts[0].Channel, 7);
    // The angle becomes a 16-bit level across its range: (-90 / 540 + 0.5) * 65535 = 21845, and
    // (-36.87 / 270 + 0.5) * 65535 = 23818. Two such values fill four DMX levels.
    EXPECT_NEAR(feedback.PanTilts[0].Pan, 21845, 1);
    EXPECT_NEAR(feedback.PanTilts[0].Tilt, 23818, 1);
    EXPECT_EQ(feedback.GetDmxLevels().size(), 4u);
}

TEST_F(Aiming, AHeadHitsItsTargetHoweverItIsSetUp) {
    // Inversions, trim and a tilted mounting are set before the head is hung. The solver has to
    // undo them in the right order, which is why trim is also tried together with an inverse pan.
    const std::function<void(LightingFixture&)> setUps[] = {
        [](auto&) {},
        [](auto& head) { head.InvertPan.Store(true), head.InvertTilt.Store(true); },
        [](auto& head) { head.PanInverse = head.TiltInverse = true; },
        [](auto& head) { head.PanTrim = 35; },
        [](auto& head) { head.PanTrim = 35, head.PanInverse = true; },
        [](auto& head) { head.Transformation.Store(Matrix4f::RotationZ(0.3f) * Matrix4f::Translation(1, 2, 3)); }};
    for (const auto& setUp : setUps) {
        auto created = CreateHead(&project, 540);
        setUp(*created);
        LightingFixture& head = Hang(std::move(created));
        for (int shot = 0; shot < 12; ++shot)
            ASSERT_LT(AimAndMeasureMiss(head, GetRandomTarget()), 0.1f) << "set-up " << &setUp - setUps;
    }
}

TEST_F(Aiming, AShortPanNeverFlipsOutOfItsRange) {
    LightingFixture& head = Hang(CreateHead(&project, 180));
    for (int shot = 0; shot < 30; ++shot) {
        Vector3f target = GetRandomTarget();
        // A range of 180 means 90 degrees either way, enough for the half space with negative Z.
        // Folding the target into it keeps it within reach without the flip that turns pan by 180
        // degrees and negates tilt.
        target.z = -std::abs(target.z);
        ASSERT_LT(AimAndMeasureMiss(head, target), 0.1f);
    }
}

TEST_F(Aiming, TakesTheNearestTurnAndHonoursTheLimits) {
    LightingFixture& head = Hang(CreateHead(&project, 540));
    head.SetFeatureValue(FixtureFeature::Pan, 0, 170.0f / 270, false, nullptr);
    head.SetFeatureValue(FixtureFeature::Tilt, 0, 0.2f, false, nullptr);
    Settle();
    // The head stands at 170. Turning to -170 would take 340 degrees, but the same direction at
    // -170 + 360 = 190 is 20 away and still within 270.
    EXPECT_EQ(head.ChoosePanSolution({-170, 30}).Pan, 190);

    head.LimitPanStart.Set(20, WithUndo);
    head.LimitPanEnd.Set(20, WithUndo);
    head.LimitTiltEnd.Set(35, WithUndo);
    // The limits cut the ends of the range: 270 - 20 = 250 for pan and 135 - 35 = 100 for tilt.
    EXPECT_NEAR(head.GetPanAngle(1, 540), -250, 1e-3f);
    EXPECT_NEAR(head.GetTiltAngle(1, 270), 100, 1e-3f);
    EXPECT_LT(AimAndMeasureMiss(head, {1, -4, 3}), 0.1f);
}

TEST_F(Aiming, AFixedFixtureIsTurnedWithItsFrontMount) {
    LightingFixture& profile = Hang(CreateProfile(&project));
    profile.SetFrontMount(CreateScroller(&project), WithoutUndo);
    for (int shot = 0; shot < 8; ++shot)
        ASSERT_LT(AimAndMeasureMiss(profile, GetRandomTarget()), 0.1f);
    // A fixed fixture has no motor, so aiming changes its own transformation, and the front mount
    // has to follow to stay before the lens.
    EXPECT_EQ(profile.FrontMount->Transformation.Get(), profile.Transformation.Get());

    // The mount was attached without undo, so this loop takes back the aiming alone and the
    // fixture must point down again.
    while (UndoCount() > 0)
        Undo();
    Settle();
    EXPECT_THAT(DirectionOf(profile), IsNear({0, -1, 0}));
}

TEST_F(Aiming, AYokeCarriesItsFixtureUntilItIsRemoved) {
    LightingFixture& profile = Hang(CreateProfile(&project));
    profile.SetYoke(CreateMovingYoke(&project), WithoutUndo);
    for (int shot = 0; shot < 8; ++shot)
        ASSERT_LT(AimAndMeasureMiss(profile, GetRandomTarget()), 0.1f);
    // In a yoke the aiming moves the head matrix, while the transformation of the fixture itself
    // remains untouched. Removing the yoke has to reset that matrix, or the light would keep its
    // last direction.
    EXPECT_EQ(profile.Transformation.Get(), Matrix4f());
    EXPECT_NE(profile.HeadMatrix.Get(), Matrix4f());

    profile.SetYoke(nullptr, WithUndo);
    Settle();
    EXPECT_EQ(profile.HeadMatrix.Get(), Matrix4f());
    EXPECT_THAT(DirectionOf(profile), IsNear({0, -1, 0}));
}

TEST_F(Aiming, MirrorsHitTargetsAlongEitherAxis) {
    LightingFixture& scanner = Hang(CreateScanner(&project));
    const Vector3f mirror = OriginOf(scanner);
    for (const Vector3f offset : {Vector3f(3, -5, 0), Vector3f(-4, -2, 0), Vector3f(0, -5, 2), Vector3f(0, -5, -3)})
        EXPECT_LT(AimAndMeasureMiss(scanner, mirror + offset), 0.1f);

    auto accessory = CreateScroller(&project);
    // The two ranges turn the plain accessory into a moving mirror. They are set first because
    // ownership passes to the profile below.
    accessory->PanRange = 170;
    accessory->TiltRange = 100;
    LightingFixture& profile = Hang(CreateProfile(&project));
    const Vector3f lens = OriginOf(profile);
    profile.SetFrontMount(std::move(accessory), WithoutUndo);
    Settle();
    EXPECT_THAT(OriginOf(profile), IsNear(lens - Vector3f(0, 0.04f, 0)));
    // At rest the mirror throws the light, which came straight down, along +Z.
    EXPECT_THAT(DirectionOf(profile), IsNear({0, 0, 1}));

    // Far off, since this mirror is solved from the origin of its host.
    for (const Vector3f target : {Vector3f(300, 0, 500), Vector3f(0, -200, 500)})
        EXPECT_LT(AimAndMeasureMiss(profile, target), 0.1f);
}

} // namespace
} // namespace Model::Base
