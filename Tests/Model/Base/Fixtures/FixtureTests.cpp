/*
 * Checks what a fixture does as an object of the project, beyond decoding: when it is simulated,
 * what its label says, which filters let it through, what copying takes over and how large its
 * symbol is. The tests share the rig's project and universe, and some go through undo to see that
 * a fixture picks up levels which arrived while it was switched off or removed.
 */
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Tests/Model/Base/Fixtures/FixtureRig.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/VectorMatchers.h"

namespace Model::Base {

using FixtureTest = FixtureRig;

TEST_F(FixtureTest, IsSimulatedOnlyWhileItsLayerAllowsAndItIsInTheProject) {
    Layer& layer = project.Layers.Add(std::make_unique<Layer>(&project));
    PlainFixture& fixture = AddPatched({EightBit({Command(Dimmer)})});
    fixture.Layer.Set(&layer, WithoutUndo);

    // With the simulation off, the level of 255 arrives but nothing moves, and the real-time state
    // is cleared exactly once.
    layer.FixtureSimulation.Set(false, WithUndo);
    Receive({255});
    Step(1000);
    EXPECT_EQ(fixture.Clearings, 1);
    EXPECT_EQ(fixture.Updates, 0);

    // No new level is sent after the undo, so the intensity of 1 must come from the one that
    // arrived in the meantime.
    Undo();
    Step(1000);
    EXPECT_FLOAT_EQ(fixture.State.Cells.at(0).Intensity, 1);

    project.Selectables.Remove(fixture);
    Receive({51});
    EXPECT_FALSE(fixture.GetMechanical().IsRegistered());
    // The ticks can be compared for equality because the clock has not been stepped since the
    // removal.
    EXPECT_EQ(project.LastFixtureChangeTick, Platform::Clock::TickCount());
    // Returning to the project registers the fixture again and reads the 51 it missed: 51 / 255 =
    // 0.2.
    Undo();
    Step(1000);
    EXPECT_FLOAT_EQ(fixture.State.Cells.at(0).Intensity, 0.2f);
}

TEST_F(FixtureTest, AnnouncesWhatChangesItsLabel) {
    PlainFixture& fixture = AddPatched(SixteenBitPan(), 4);
    Tests::ChangeLog log(fixture);
    // Taking the log also empties it for the next change, so each answer covers only the change
    // just made.
    const auto relabels = [&](auto change) {
        change();
        return std::ranges::count(log.Take(), Object::PlotAppearanceChangedId) > 0;
    };
    EXPECT_FALSE(relabels([&] { fixture.Purpose.Set("Key", WithUndo); }));
    EXPECT_TRUE(relabels([&] { fixture.Circuit.Set("C1", WithUndo); }));
    EXPECT_TRUE(relabels([&] { fixture.Controller().Patch.Channel.Set(9, WithUndo); }));
    EXPECT_TRUE(relabels([&] { universe.Name.Set("Stage", WithUndo); }));

    // A controller without modes or patch shows up in the full patch text but not in that of the
    // symbol. The address counts from one in the text, so channel 9 reads as 10.
    fixture.AddController({});
    EXPECT_EQ(fixture.GetPatchText(true), "Stage.10, Unpatched");
    const auto information = fixture.GetSymbolInformation(PlotDirections::Top);
    EXPECT_EQ(information.PatchText, "Stage.10");
    EXPECT_EQ(information.ChannelText, "1");
    EXPECT_EQ(information.CircuitText, "C1");
}

TEST_F(FixtureTest, PassesAFilterSetWhenAnyControllerDoes) {
    FilterSet set(&project);
    PlainFixture& fixture = AddPatched(SixteenBitPan());
    EXPECT_FALSE(fixture.IsIncludedBy(set));

    // The second controller has no universe, and that alone lets the fixture pass, although the
    // first one is still filtered out.
    FixtureController& second = fixture.AddController({});
    EXPECT_TRUE(fixture.IsIncludedBy(set));
    second.Patch.Set({&Tests::AddUniverse(project, 2), 0}, WithoutUndo);
    EXPECT_FALSE(fixture.IsIncludedBy(set));
    // Admits the first universe only. The second controller remains excluded, so one passing
    // controller is enough.
    set.AddLayers({&universe.GetIdentifier(), 1}, WithoutUndo);
    EXPECT_TRUE(fixture.IsIncludedBy(set));
}

TEST_F(FixtureTest, CopiesItsTypeAndItsInstanceApart) {
    PlainFixture& source = AddPatched(SixteenBitPan(), 4);
    source.Make.Set("Generic", WithoutUndo);
    source.Name.Set("Spot", WithoutUndo);
    source.LibraryRevision = 3;

    PlainFixture copy(&project);
    // Takes over what describes the type, with its modes and library revision, but leaves the copy
    // unpatched.
    copy.CopyPropertiesFrom(source);
    EXPECT_EQ(copy.GetTypeName(), "Generic Spot");
    EXPECT_EQ(copy.LibraryIdentifier, source.LibraryIdentifier);
    EXPECT_EQ(copy.Revision.Get(), 3);
    EXPECT_EQ(copy.Controller().GetChannelName(1), "Pan fine");
    EXPECT_EQ(copy.GetPatchText(true), "Unpatched");

    // Adds what tells one instance from another: patch, identifier and channel. None of the
    // copying may leave an undo step.
    copy.CopyInstanceFrom(source, true);
    EXPECT_EQ(copy.GetPatchText(true), source.GetPatchText(true));
    EXPECT_EQ(copy.GetIdentifier(), source.GetIdentifier());
    EXPECT_EQ(copy.Channel.Get(), 1);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(FixtureTest, ReadsBackOnlyWhatItHas) {
    const PlainFixture& fixture = AddPatched({});
    using enum FixtureFeature;
    // These have no value to read even at index 0.
    for (const auto feature : {Shutter, BeamAngle, ScaleVertical, FilamentAngle, SlotFramesAngle, MotionRotation, Pump})
        EXPECT_FALSE(fixture.GetMechanicalValue(feature, 0)) << static_cast<int>(feature);
    // These exist once, as the fixture has one cell, one wheel and one axis. Index 1 must yield
    // nothing rather than the value of index 0.
    for (const auto feature : {MasterIntensity, Led8, Lightness, Pitch, WheelAuxiliary1, WheelSlot}) {
        EXPECT_TRUE(fixture.GetMechanicalValue(feature, 0)) << static_cast<int>(feature);
        EXPECT_FALSE(fixture.GetMechanicalValue(feature, 1)) << static_cast<int>(feature);
    }
}

TEST_F(FixtureTest, ItsSymbolLiesInThePlaneOfEachPlot) {
    PlainFixture& fixture = AddPatched({});
    // The outline is 2 wide and 4 high, and the scale of 0.5 makes it 1 by 2.
    fixture.PlotSymbol.Set(Plots::PlotSymbol::FromImport("Box", {{.Points = {{-1, -2}, {1, -2}, {1, 2}, {-1, 2}}}}),
                           WithoutUndo);
    fixture.PlotSymbolScale.Set(0.5f, WithoutUndo);
    fixture.Transformation.Set(Matrix4f::Translation(10, 20, 30), WithoutUndo);

    // The outline is laid into the plane seen from each direction, so the depth is 0: its height
    // of 2 runs along Z from the top and along Y from the front and the side.
    const std::pair<PlotDirections, Vector3f> cases[] = {
        {PlotDirections::Top, {1, 0, 2}}, {PlotDirections::Front, {1, 2, 0}}, {PlotDirections::Side, {0, 2, 1}}};
    for (const auto& [direction, size] : cases) {
        const Box3f extent = fixture.GetExtent({.Direction = direction, .Space = ModelSpaces::Plot});
        EXPECT_THAT(extent.GetSize(), Tests::IsNear(size));
        EXPECT_THAT(extent.GetCenter(), Tests::IsNear({10, 20, 30}));
    }
    // Without asking for plot space, the symbol does not count and this fixture has no extent.
    EXPECT_FALSE(fixture.GetExtent({.Direction = PlotDirections::Top}).Valid);
}

} // namespace Model::Base
