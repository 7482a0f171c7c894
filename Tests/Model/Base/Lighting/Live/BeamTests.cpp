/*
 * Follows values from DMX, features and project settings to the parameters a beam is drawn with. A
 * test hangs a fixture, drives it through Send or Set, lets the mechanics settle and then reads
 * the result with BeamOf or StateOf. Colour flags, wheels, scrollers, slots, barndoors, optics,
 * layers and test cards all end in the same parameter record, where wheels and frames have fixed
 * places. Several tests change a frame or a setting while the mechanics rest, to see that the beam
 * is still brought up to date.
 */
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Lighting/Beams/PhotometricDataImageCache.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Tests/Support/Model/RigTest.h"
#include "Tests/Support/VectorMatchers.h"
#include "Tests/Support/WorkerPool.h"
#include "Tools/Fixtures/FixtureBuilder.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace Model::Base {
namespace {

using namespace Tools::Fixtures;
using Tests::IsNear;

class Beams : public Tests::RigTest {
protected:
    // Gives a fixture with a body but no light source yet, so a test can add the sources and
    // optics that it is about.
    FixtureBuilder BeginFixture() {
        FixtureBuilder builder(&project, Library::SuppliedFixtures::Fresnel, LightingFixture::Types::Fixed,
                               Library::SuppliedSymbols::Fresnel, 1);
        builder.AddBody({});
        return builder;
    }

    // The index picks one of several equal parts, such as a wheel or a blade. Settling at the end
    // means that the beam may be read at once.
    void Set(LightingFixture& fixture, FixtureFeature feature, float value, std::size_t index = 0) {
        EXPECT_TRUE(fixture.SetFeatureValue(feature, index, value, false, nullptr));
        Settle();
    }
};

TEST_F(Beams, TheFlagsAndTheIrisActOnTungstenLight) {
    LightingFixture& profile = Rig(CreateProfile(&project));
    Send({{0, 255}});
    Set(profile, FixtureFeature::CyanFlag, 1);
    // The flag takes 1 - 0.3822 = 0.6178 from red when it is fully in. Halfway it takes half of
    // that, 0.3089, and leaves the 0.6911 expected below.
    EXPECT_THAT(BeamOf(profile).GetCellColor(1), IsNear({0.3822f, 0.6766f, 0.3115f}, 2e-4f));
    Set(profile, FixtureFeature::CyanFlag, 0.5f);
    EXPECT_THAT(BeamOf(profile).GetCellColor(1), IsNear({0.6911f, 0.6890f, 0.3253f}, 2e-4f));
    Set(profile, FixtureFeature::Iris, 1);
    // A fully closed iris puts the beam out altogether, which spares a renderer from drawing it
    // with no opening.
    EXPECT_FALSE(profile.GetBeams()[0]->IsLit(BeamOf(profile)));
}

TEST_F(Beams, OnlyTheFirstSourceStandsBehindTheOptics) {
    FixtureBuilder builder = BeginFixture();
    builder->CellCount = 600;
    builder.AddLightSource(ApertureTypes::Spot, {{.Cell = 1, .DimA = 0.1f}}, 6500);
    // The second source has three cells, one of which has no size, so it gets two apertures. It
    // sits at the upper anchor and therefore shines along +Y.
    auto& ring = builder.AddLightSource(
        ApertureTypes::Wash, {{.Cell = 2, .DimA = 0.1f}, {.Cell = 3, .DimA = 0}, {.Cell = 600, .DimA = 0.1f}}, 6500);
    ring.Location = LightingFixtureLightSource::Locations::UpperAnchor;
    builder.AddMode(ModeBuilder("All", 600).Fader(0, "Dimmer", Fixture::Control::Intensity));
    LightingFixture& fixture = Rig(builder.Finish());

    fixture.IntensityScale.Set(2, WithUndo);
    Send({{0, 255}});
    Set(fixture, FixtureFeature::Blinder, 1);
    // The blinder covers the first source alone: its colour drops to black while the second keeps
    // shining. The intensity scale of 2 likewise reaches just the first.
    EXPECT_EQ(BeamOf(fixture, 0).GetCellColor(1), Vector3f());
    EXPECT_EQ(std::pair(BeamOf(fixture, 0).Intensity, BeamOf(fixture, 1).Intensity), std::pair(2.0f, 1.0f));

    const LightBeam::State second = StateOf(fixture, 1);
    EXPECT_EQ(fixture.GetBeams()[1]->Apertures.size(), 2u) << "one has no size";
    EXPECT_GT(second.Parameters.GetCellColor(2).MinComponent(), 0.85f);
    EXPECT_EQ(second.Parameters.GetCellColor(600), Vector3f());
    EXPECT_EQ(second.Parameters.CellColorCount, 2u);
    EXPECT_EQ(second.Direction, Vector3f(0, 1, 0));
}

TEST_F(Beams, EveryChannelOfASpotReachesItsBeam) {
    using namespace MovingSpot;
    LightingFixture& spot = Rig(CreateMovingSpot(&project));
    Send({{Dimmer, 255},
          {ColorWheel, SlotLevel(1)},
          {GoboWheel, SlotLevel(3)},
          {GoboRotation, 32},
          {Iris, 255},
          {Zoom, 51},
          {Focus, 255},
          {Frost, 102},
          {Blade2, 51},
          {Blade2Angle, 255}});
    // The levels are chosen to give distinct results. Zoom and focus run backwards, so 51 / 255 =
    // 0.2 gives a zoom of 0.8 and a full focus channel gives 0; frost is 102 / 255 = 0.4, the
    // blade 0.2, and a rotation level of 32 turns the gobo by 90 degrees.
    auto beam = BeamOf(spot);
    EXPECT_GT(beam.WheelCurrentFrames[0].FilterColor.x, 4 * beam.WheelCurrentFrames[0].FilterColor.y);
    // This reference is read again only after Undo has put the gobo back into its frame.
    const Gobo& gobo = *spot.Wheels.GetAt(1)->FrameList->Frames.GetAt(3)->Gobo;
    EXPECT_EQ(beam.WheelCurrentFrames[1].GoboImage, gobo.Image.Get()->GetImage());
    EXPECT_THAT((std::array{beam.WheelAngles[1], beam.Iris, beam.Zoom, beam.Focus, beam.Frost,
                            beam.FramingInsertions[1], beam.FramingAngles[1]}),
                testing::Pointwise(testing::FloatNear(1e-3f), {90.0f, 0.9f, 0.8f, 0.0f, 0.4f, 0.2f, 30.0f}));
    EXPECT_FALSE(beam.FindGoboFrame());

    // The gobo turns on a wheel that stands still, and then rests.
    Send({{GoboRotation, 64}});
    EXPECT_NEAR(BeamOf(spot).WheelAngles[1], 180, 1e-3f);
    Settle();
    EXPECT_NEAR(BeamOf(spot).WheelAngles[1], 180, 1e-3f);

    // The wheel stands still while its gobo is swapped.
    FrameList::Frame& frame = *spot.Wheels.GetAt(1)->FrameList->Frames.GetAt(3);
    const Gobo& other = *spot.Wheels.GetAt(1)->FrameList->Frames.GetAt(1)->Gobo;
    // A clone within the project shares the stored image, so the beam can be compared with the
    // image of the other frame.
    frame.Gobo.Set(other.Clone(&project), WithUndo);
    Settle();
    EXPECT_EQ(BeamOf(spot).WheelCurrentFrames[1].GoboImage, other.Image.Get()->GetImage());
    Undo();
    Settle();
    EXPECT_EQ(BeamOf(spot).WheelCurrentFrames[1].GoboImage, gobo.Image.Get()->GetImage());

    spot.InvertZoom.Set(true, WithUndo);
    spot.SimulateFocus.Set(false, WithUndo);
    Send({{Prism, SlotLevel(1)}, {Shutter, ShutterLevels::Closed}});
    beam = BeamOf(spot);
    // With the zoom inverted the level of 51, still being sent, now gives 0.2 instead of 0.8.
    // Focus jumps from 0 to 1 because it is no longer simulated.
    EXPECT_NEAR(beam.Zoom, 0.2f, 1e-5f);
    EXPECT_EQ(beam.Focus, 1);
    EXPECT_TRUE(beam.FindGoboFrame());
    EXPECT_EQ(beam.GetCellColor(1), Vector3f());

    // The revision tells users of the beam whether they have to look at it again. Refreshing the
    // frames without a change must not raise it, while a new zoom level must.
    const std::uint64_t revision = spot.GetBeams()[0]->GetRevision();
    spot.UpdateSlotFrames();
    Settle();
    EXPECT_EQ(spot.GetBeams()[0]->GetRevision(), revision) << "a beam at rest is left alone";
    Send({{Zoom, 0}});
    EXPECT_GT(spot.GetBeams()[0]->GetRevision(), revision);
}

TEST_F(Beams, AScrollerSpreadsItsChannelOverTheFramesThatItHolds) {
    LightingFixture& profile = Hang(CreateProfile(&project));
    profile.SetFrontMount(CreateScroller(&project), WithoutUndo);
    profile.FrontMount->Patch(1, &universe, 0, WithoutUndo);
    auto& frames = profile.FrontMount->Wheels.GetAt(0)->FrameList->Frames;
    // Removing index 5 moves the next frame into its place, so the loop ends with the frames 0 to
    // 4.
    while (frames.GetCount() > 5)
        frames.Remove(*frames.GetAt(5));
    const auto shows = [&](const SlotFrame& slot, std::size_t frame) {
        return !slot.Differs(SlotFrame::Of(*frames.GetAt(frame)));
    };

    // The channel is spread over four gaps between five frames: 64 / 255 * 4 = 1.004, which has to
    // count as frame 1 exactly, without a trace of a crossfade.
    for (const auto& [level, frame] : {std::pair(64, 1u), {0, 0u}, {255, 4u}}) {
        Send({{0, level}});
        // The frames of the front mount appear at place 10 of the profile's own beam, as the mount
        // has no beam to show them in.
        EXPECT_TRUE(shows(BeamOf(profile).WheelCurrentFrames[10], frame)) << level;
        EXPECT_EQ(BeamOf(profile).WheelCrossfades[10], 0) << level;
    }

    profile.SetFrontMount(nullptr, WithUndo);
    Settle();
    EXPECT_EQ(BeamOf(profile).WheelCurrentFrames[10].Kind, SlotFrame::Kinds::Open);
    Undo();
    Settle();
    // The channel still stands at 255 from the end of the loop, so the mount that comes back must
    // show its last frame again.
    EXPECT_TRUE(shows(BeamOf(profile).WheelCurrentFrames[10], 4));
}

TEST_F(Beams, ABigRigThatSharesItsStepWithTheWorkersEndsAsOneThreadLeavesIt) {
    std::vector<LightingFixture*> fixtures;
    const auto head = CreateMovingHead(&project);
    for (int count = 0; count < 400; ++count)
        fixtures.push_back(&project.Selectables.AddWithoutUndo(head->CloneFixture(&project)));
    LightingFixture& profile = project.Selectables.AddWithoutUndo(CreateProfile(&project));
    profile.SetFrontMount(CreateScroller(&project), WithoutUndo);
    // The profile goes in last, so alone.back() below is its beam. It is the one fixture here
    // whose scroller also moves.
    fixtures.push_back(&profile);

    const auto drive = [&](float shift) {
        for (std::size_t index = 0; index < fixtures.size(); ++index) {
            // Values differ from one fixture to the next and repeat after a hundred, so results
            // that ended up at the wrong fixture would be noticed among its neighbours.
            const float value = std::fmod(static_cast<float>(index) * 0.01f + shift, 1.0f);
            for (const auto feature : {FixtureFeature::Pan, FixtureFeature::Tilt, FixtureFeature::Intensity})
                fixtures[index]->SetFeatureValue(feature, 0, value, false, nullptr);
        }
        // The scroller is told apart by its shift: 0.5 asks for slot 4 and 0 for slot 0.
        profile.FrontMount->SetFeatureValue(FixtureFeature::WheelSlot, 0, shift * 8, false, nullptr);
        Clock.Step(std::chrono::milliseconds(25));
        Manager.StepMechanics(true);
    };
    const auto beams = [&] {
        std::vector<LightBeamRealTimeParameters> all;
        for (const LightingFixture* fixture : fixtures)
            all.push_back(BeamOf(*fixture));
        return all;
    };
    const auto same = [](const LightBeamRealTimeParameters& a, const LightBeamRealTimeParameters& b) {
        // The comparison is exact on purpose. Sharing the work may change the order of the
        // fixtures but not a single bit of their results.
        return a.Transform == b.Transform && a.GetCellColor(1) == b.GetCellColor(1) &&
               !a.WheelCurrentFrames[10].Differs(b.WheelCurrentFrames[10]);
    };

    drive(0.5f);
    const auto alone = beams();
    // Moves the rig away before the second run. Without this the beams of the first run would
    // still be in place, and the comparison would hold even if the workers did nothing.
    drive(0);
    ASSERT_FALSE(same(alone.back(), BeamOf(profile)));
    // The pool has to exist during the step that follows, so it must stay a named object and not a
    // temporary.
    const Tests::WorkerPool pool(4);
    drive(0.5f);
    EXPECT_TRUE(std::ranges::equal(alone, beams(), same));
}

TEST_F(Beams, AWheelBetweenItsLastFrameAndItsFirstShowsBoth) {
    LightingFixture& spot = Hang(CreateMovingSpot(&project));
    // Slot 3.5 lies halfway between frame 3, the last one, and frame 0, to which the wheel wraps
    // round. Hence the crossfade of 0.5 and an open next frame.
    Set(spot, FixtureFeature::WheelSlot, 3.5f, 3);
    auto beam = BeamOf(spot);
    EXPECT_EQ(beam.WheelCurrentFrames[3].GoboType, spot.Wheels.GetAt(3)->FrameList->Frames.GetAt(3)->Gobo->Type.Get());
    EXPECT_EQ(beam.WheelNextFrames[3].Kind, SlotFrame::Kinds::Open);
    EXPECT_NEAR(beam.WheelCrossfades[3], 0.5f, 1e-5f);

    spot.Wheels.GetAt(3)->FrameList->Frames.GetAt(0)->Filter.Set(CreateFilter(&project, Filters::Red), WithUndo);
    Settle();
    EXPECT_EQ(BeamOf(spot).WheelNextFrames[3].Kind, SlotFrame::Kinds::Filter) << "though the wheel stood still";
}

TEST_F(Beams, TheSlotFollowsItsFramesAndItsGoboOutlivesThem) {
    LightingFixture& profile = Hang(CreateProfile(&project));
    AddToSlot(profile, Filters::Amber);
    AddToSlot(profile, Gobos::Star);
    Set(profile, FixtureFeature::SlotFramesAngle, 40);
    // This is a copy of the parameters. It holds on to the gobo's image by itself, so the image
    // must still be there after the frame has been removed.
    const auto beam = BeamOf(profile);
    EXPECT_EQ(beam.SlotFrames[0].Kind, SlotFrame::Kinds::Filter);
    EXPECT_EQ(beam.SlotFramesAngle, 40);

    profile.SlotFrames->Frames.Remove(*profile.SlotFrames->Frames.GetAt(1));
    // No step is needed in between: removing the frame has to empty its place in the beam straight
    // away.
    EXPECT_EQ(BeamOf(profile).SlotFrames[1].Kind, SlotFrame::Kinds::Open);
    EXPECT_TRUE(beam.SlotFrames[1].GoboImage);
}

TEST_F(Beams, BarndoorsCutOnlyWhereTheyMeetTheLight) {
    FixtureBuilder builder = BeginFixture();
    builder.AddLightSource(ApertureTypes::Spot, {{.Cell = 1, .DimA = 0.1f}}, 3200);
    builder.AddOptics("Fixed", 500, {20, 1000}, {20, 1000});
    LightingFixture& fixture = Hang(builder.Finish());
    fixture.ExternalAccessory.Set(LightingFixture::AccessoryTypes::Barndoors, WithUndo);
    const std::uint32_t openMesh = fixture.AccessoryBody->StoredModel.Get()->GetHash();

    // A leaf that is half closed still hangs beside the cone of light and cuts nothing. At 0.95 it
    // covers 0.5545 of the light, and fully closed it covers all of it.
    for (const auto& [depth, insertion] : {std::pair(0.5f, 0.0f), {0.95f, 0.5545f}, {1.0f, 1.0f}}) {
        Set(fixture, FixtureFeature::BladeInsertion, depth, 2);
        EXPECT_NEAR(BeamOf(fixture).FramingInsertions[2], insertion, 1e-4f);
    }
    EXPECT_NE(fixture.AccessoryBody->StoredModel.Get()->GetHash(), openMesh);

    fixture.ExternalAccessory.Set(LightingFixture::AccessoryTypes::SoftBox, WithUndo);
    Settle();
    // The leaf was last left fully closed. Changing to another accessory must clear its cut, or
    // the soft box would stay dark on one side.
    EXPECT_EQ(BeamOf(fixture).FramingInsertions[2], 0);
    EXPECT_EQ(fixture.GetInstanceValues().FramingShutterDepths[2], 0);
    EXPECT_EQ(fixture.AccessoryBody->AccessoryKind, LightingFixtureAccessoryBody::Kinds::SoftBox);

    FixtureBuilder bare = BeginFixture();
    bare.AddLightSource(ApertureTypes::Spot, {{.Cell = 1, .DimA = 0.1f}}, 3200);
    bare->ExternalAccessory.Store(LightingFixture::AccessoryTypes::Barndoors);
    LightingFixture& withoutOptics = Hang(bare.Finish());
    Set(withoutOptics, FixtureFeature::BladeInsertion, 0.3f);
    // Without optics there is no beam angle from which to work out where the leaf meets the light,
    // so the depth is passed on unchanged.
    EXPECT_EQ(BeamOf(withoutOptics).FramingInsertions[0], 0.3f);
}

TEST_F(Beams, AHundredWashesShareTwoImages) {
    LightingFixture* wash = nullptr;
    for (int count = 0; count < 100; ++count) {
        FixtureBuilder builder = BeginFixture();
        builder.AddLightSource(ApertureTypes::Wash, {{.Cell = 1, .DimA = 0.1f}}, 6500);
        builder.AddOptics("Zoom", 500, {20, 1000}, {40, 2000});
        builder.AddOptics("Bright", 500, {20, 3000}, {40, 4000});
        wash = &project.Selectables.AddWithoutUndo(builder.Finish());
    }
    // One step for the whole rig comes after the last fixture was added. Equal optics must meet in
    // the cache, so its size depends on the number of distinct images and not on the hundred
    // fixtures.
    Manager.StepMechanics();
    EXPECT_EQ(project.GetPhotometricDataImageCache()->GetCount(), 2u);

    const auto beam = BeamOf(*wash);
    // The angles measured in an image scale with the nominal ones: going from 20 to 40 degrees
    // doubles 25.957 to 51.915 and 36.170 to 72.340.
    EXPECT_THAT((std::array{beam.NarrowImage.BeamAngle, beam.NarrowImage.SpillAngle, beam.WideImage.BeamAngle,
                            beam.WideImage.SpillAngle}),
                testing::Pointwise(testing::FloatNear(1e-3f), {25.957f, 36.170f, 51.915f, 72.340f}));
    EXPECT_EQ(std::pair(beam.WideImage.BeamFraction, beam.WideImage.SpillFraction), std::pair(0.025f, 0.005f));

    // Optics 1 is "Bright", whose wide end has 4000 lumens where "Zoom" has 2000.
    wash->LightSources.GetAt(0)->ActiveOptics.Set(1, WithUndo);
    Manager.StepMechanics();
    EXPECT_EQ(BeamOf(*wash).WideImage.Lumen, 4000);
}

TEST_F(Beams, ALayerThatStopsSimulatingGoesDark) {
    Layer& layer = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    LightingFixture& bar = Rig(CreateLedBar(&project));
    bar.Layer.Set(&layer, WithoutUndo);
    // Skipping four cells lights the green of the fifth alone. One lit cell is enough for the beam
    // to count as lit, but the colours then differ and no uniform colour may be reported.
    Send({{LedBar::Dimmer, 255}, {LedBar::Green + 4 * LedBar::ChannelsPerCell, 255}});
    const LightBeam& beam = *bar.GetBeams()[0];
    EXPECT_TRUE(beam.IsLit(BeamOf(bar)) && !beam.GetUniformColor(BeamOf(bar)));

    layer.FixtureSimulation.Set(false, WithUndo);
    Settle();
    EXPECT_FALSE(beam.IsLit(BeamOf(bar)));
    // The layer was assigned without undo, so this takes back the simulation switch and leaves the
    // bar on its layer.
    Undo();
    Settle();
    EXPECT_TRUE(beam.IsLit(BeamOf(bar)));
}

TEST_F(Beams, FollowTheSettingsOfTheFixtureAndTheProject) {
    using Details = RenderingSettings::BeamAtmosphericDetails;
    LightingFixture& fresnel = Hang(CreateFresnel(&project));
    project.RenderingSettings->BeamAtmosphericDetail.Set(Details::Ultra, WithUndo);
    fresnel.ThrowsLightOverride.Set(false, WithUndo);
    EXPECT_EQ(StateOf(fresnel).BeamAtmosphericDetail, Details::Ultra);
    EXPECT_FALSE(StateOf(fresnel).ThrowsLight);

    // Spill needs both the switch of the fixture and that of the project. Each is turned on again
    // before the next is tried, so that one alone is seen to be enough to stop it.
    for (auto* spill : {&fresnel.SpillLighting, &project.RenderingSettings->SpillLighting}) {
        spill->Set(false, WithoutUndo);
        EXPECT_FALSE(StateOf(fresnel).SpillLighting);
        spill->Set(true, WithoutUndo);
        EXPECT_TRUE(StateOf(fresnel).SpillLighting);
    }
}

TEST_F(Beams, ProjectorsAndLasersStartLitAndShowTheirTestCards) {
    // The resources own the test cards and are declared before the scope that lends them out, so
    // they are destroyed after it.
    const auto resources = Resources::Create();
    const ServicesScope services({.Resources = resources.get(), .RealTimeManager = &Manager});
    LightingFixture& projector = Hang(CreateProjector(&project));
    LightingFixture& laser = Hang(CreateLaser(&project));
    for (LightingFixture* fixture : {&projector, &laser}) {
        fixture->SynchronizeLiveState();
        // No level was sent: these two kinds must start at full brightness by themselves.
        EXPECT_NEAR(BeamOf(*fixture).GetCellColor(1).MaxComponent(), 1, 0.01f);
    }
    EXPECT_EQ(StateOf(projector).VideoSource, resources->VideoTestCard);
    EXPECT_EQ(StateOf(laser).LaserSource, resources->LaserTestCard);

    projector.DisplayTestCard.Set(false, WithUndo);
    projector.SynchronizeLiveState();
    EXPECT_FALSE(StateOf(projector).VideoSource);
}

} // namespace
} // namespace Model::Base
