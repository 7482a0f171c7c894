/*
 * Checks how a lighting fixture takes feature values and gives them back. A test creates a
 * fixture, hangs it or rigs it to a universe, calls SetFeatureValue, and lets Settle carry the
 * change into the mechanical state before reading it. The tests also compare what outlasts
 * ResetMechanicalState: values set by hand on a hung fixture, and channel levels for a rigged one.
 * The last test reads the ranges that fixtures declare and needs no project for it.
 */
#include "Tests/Support/Model/RigTest.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

using namespace Tools::Fixtures;
using Features = Tests::RigTest;

TEST_F(Features, WhatIsSetByHandReadsBackAndOutlastsAReset) {
    using enum FixtureFeature;
    // No two values are alike, so a feature that read back another one's value would fail. Frost
    // is left out because a reset returns it to 0.
    const std::pair<FixtureFeature, float> values[] = {{BeamAngle, 30},          {SegmentHorizontal, 0.1f},
                                                       {SegmentVertical, 0.2f},  {ScaleHorizontal, 0.3f},
                                                       {ScaleVertical, 0.4f},    {KeystoneHorizontal, 0.5f},
                                                       {KeystoneVertical, 0.6f}, {Iris, 0.7f},
                                                       {FilamentAngle, 45},      {BladeInsertion, 0.8f},
                                                       {BladeAngle, 12},         {FramingRotation, 20},
                                                       {SlotFramesAngle, 33},    {Focus, 0.9f}};
    LightingFixture& spot = Hang(CreateMovingSpot(&project));
    for (const auto& [feature, value] : values)
        EXPECT_TRUE(spot.SetFeatureValue(feature, 0, value, false, nullptr));
    spot.SetFeatureValue(Frost, 0, 1, false, nullptr);

    spot.ResetMechanicalState();
    Settle();
    for (const auto& [feature, value] : values)
        EXPECT_NEAR(spot.GetMechanicalValue(feature, 0).value(), value, 1e-4f) << static_cast<int>(feature);
    EXPECT_EQ(spot.GetMechanicalValue(Frost, 0), 0) << "it is not kept";

    // Blades count from 0, so index 4 is the fifth. The call still returns true; false is the
    // answer for a feature the fixture lacks, as in the two checks below.
    EXPECT_TRUE(spot.SetFeatureValue(BladeInsertion, 4, 1, true, nullptr)) << "a fifth blade is ignored";
    EXPECT_FALSE(spot.SetFeatureValue(MotionX, 0, 1, false, nullptr));
    EXPECT_FALSE(Hang(CreateProfile(&project)).SetFeatureValue(BeamAngle, 0, 20, false, nullptr));
}

TEST_F(Features, APatchedFixtureIsDrivenThroughItsUniverse) {
    LightingFixture& spot = Rig(CreateMovingSpot(&project));
    // 99 lies beyond the reach of the zoom, so the beam ends at exactly 45 and not at the angle
    // asked for.
    spot.SetFeatureValue(FixtureFeature::BeamAngle, 0, 99, false, nullptr);
    spot.SetFeatureValue(FixtureFeature::WheelSlot, 1, 2, false, nullptr);
    Settle();
    EXPECT_EQ(spot.GetMechanicalValue(FixtureFeature::BeamAngle, 0), 45);
    EXPECT_EQ(BeamOf(spot).WheelCurrentFrames[1].Kind, SlotFrame::Kinds::Gobo);

    // Only levels outlast this.
    spot.ResetMechanicalState();
    // Works the state out again from the universe. The gobo coming back shows that the slot chosen
    // above was kept as a level.
    spot.ReapplyControllers();
    Settle();
    EXPECT_EQ(BeamOf(spot).WheelCurrentFrames[1].Kind, SlotFrame::Kinds::Gobo);

    // The fourth argument decides whether a value also goes into the instance values: with false
    // they stay equal to a default set, with true the 0.5 is stored.
    spot.SetFeatureValue(FixtureFeature::Iris, 0, 0.5f, false, nullptr);
    spot.SetFeatureValue(FixtureFeature::FramingRotation, 0, 10, false, nullptr);
    EXPECT_EQ(spot.GetInstanceValues(), LightingFixture::InstanceValues());
    spot.SetFeatureValue(FixtureFeature::Iris, 0, 0.5f, true, nullptr);
    EXPECT_EQ(spot.GetInstanceValues().Iris, 0.5f);
}

TEST_F(Features, TheShutterClosesOpensAndStrobesInHertz) {
    for (LightingFixture* fixture : {&Hang(CreateStrobe(&project)), &Rig(CreateMovingSpot(&project))}) {
        // A positive value is a rate, so 10 is ten flashes a second; the negative values stand for
        // the fixed states, closed and open.
        for (const float value : {-1.0f, 10.0f, -2.0f}) {
            fixture->SetFeatureValue(FixtureFeature::Shutter, 0, value, false, nullptr);
            Settle();
            EXPECT_NEAR(fixture->GetMechanicalValue(FixtureFeature::Shutter, 0).value(), value, 0.1f);
        }
    }
}

TEST_F(Features, TheControlSetAddsWhatNoChannelDrives) {
    using Ranges = FixtureControlSet::Ranges;
    const auto controlsOf = [](std::same_as<FixturePointer> auto const&... fixtures) {
        FixtureControlSet set;
        (fixtures->BuildControlSet(set), ...);
        return set;
    };

    const FixtureControlSet fresnel = controlsOf(CreateFresnel(nullptr));
    EXPECT_EQ(fresnel.Zoom, (Ranges{{12, 56}}));
    EXPECT_EQ(fresnel.FramingRotation, (Ranges{{-90, 90}}));
    EXPECT_TRUE(fresnel.MaxBladeInsertion == 1 && !fresnel.HasBladeAngle && fresnel.Iris.empty());

    const auto loaded = CreateProfile(nullptr);
    loaded->InternalAccessory.Set(LightingFixture::AccessoryTypes::Iris, WithoutUndo);
    AddToSlot(*loaded, Gobos::Star);
    const FixtureControlSet profile = controlsOf(loaded);
    EXPECT_EQ(profile.Iris, (Ranges{{0, 0.98f}}));
    EXPECT_EQ(profile.GoboRotation, (Ranges{{-180, 180}}));
    EXPECT_TRUE(profile.HasBladeAngle && !profile.HasFraming && profile.Zoom.empty() && !profile.Focus.empty());

    EXPECT_EQ(controlsOf(CreateProjector(nullptr)).LightKindFlags, (std::array{false, true, true}));
    // The second moving spot adds no wheels: the six are those of one spot together with those of
    // the scanner.
    EXPECT_EQ(controlsOf(CreateMovingSpot(nullptr), CreateMovingSpot(nullptr), CreateScanner(nullptr)).Wheels.size(),
              6u)
        << "fixtures of one type share their wheels' controls";

    const auto bar = CreateLedBar(nullptr);
    EXPECT_EQ(bar->GetFeatureLastIndex(FixtureFeature::Led2), 11u);
    EXPECT_GT(bar->GetFeatureColor(FixtureFeature::Led4).value().Green, 240);
    // A color the bar lacks comes back as an empty optional, so callers must test it before taking
    // the value.
    EXPECT_FALSE(bar->GetFeatureColor(FixtureFeature::Led5));
}

} // namespace
} // namespace Model::Base
