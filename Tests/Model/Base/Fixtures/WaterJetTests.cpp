/*
 * Follows a water jet from its settings to the water it launches, and from its stored forms back
 * to a fixture. The tests set features or receive DMX, let time pass in steps, and then read the
 * velocity and the origin from the jet's water source. HandWrittenJet spells out the stream field
 * by field, so that reading and writing are checked against a layout that doesn't come from the
 * writer itself. The last test damages a written element to see that the reader gives up with an
 * error.
 */
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Tests/Model/Base/Fixtures/FixtureRig.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"

namespace Model::Base {

class WaterJetTest : public FixtureRig {
protected:
    // Applies a value and then steps far enough for the jet to arrive at it. It insists that the
    // feature is accepted, so a feature the jet lacks has to be tried through SetFeatureValue
    // directly.
    void Set(FixtureFeature feature, float value) {
        EXPECT_TRUE(jet.SetFeatureValue(feature, 0, value, false, nullptr));
        Step(500);
    }
    RealTime::WaterSource::Jet Jet() const { return jet.GetWaterSource()->GetJet(); }
    // Asks the jet and not its water source, because the source is null once the jet has left the
    // project and the count must still be readable then.
    std::size_t DropletCount() const {
        return jet.InspectParticles([](const auto& particles) { return particles.Live.size(); });
    }

    // The project owns the jet. One test removes it with an undo step and goes on using this
    // reference until the removal is undone.
    WaterJetFixture& jet = project.Selectables.AddWithoutUndo(std::make_unique<WaterJetFixture>(&project));
};

TEST_F(WaterJetTest, LaunchesWaterAsThePumpAndTheNozzleStand) {
    Set(FixtureFeature::Pump, 1);
    // 9.903 m/s is the speed that lifts water by five metres: the square root of 2 * 9.807 * 5.
    EXPECT_THAT(Jet().Velocity, Tests::IsNear({0, 9.903f, 0}, 0.001f));
    Set(FixtureFeature::Tilt, 1);
    // Full tilt leans the jet by 55 degrees without changing its speed: 9.903 * cos 55° = 5.680
    // upwards and 9.903 * sin 55° = 8.112 sideways.
    EXPECT_THAT(Jet().Velocity, Tests::IsNear({0, 5.680f, 8.112f}, 0.001f));
    Set(FixtureFeature::Pan, 0.5f);
    // Half of the pan is a quarter turn, which carries the sideways part from +Z to -X and leaves
    // the height as it was.
    EXPECT_THAT(Jet().Velocity, Tests::IsNear({-8.112f, 5.680f, 0}, 0.001f));
    EXPECT_EQ(jet.GetMechanicalValue(FixtureFeature::Pan, 0), 0.5f);
    EXPECT_FALSE(jet.SetFeatureValue(FixtureFeature::Iris, 0, 1, false, nullptr));

    jet.Transformation.Set(Matrix4f::Translation(1, 2, 3), WithUndo);
    jet.FloorOffset.Set(0.5f, WithUndo);
    EXPECT_THAT(Jet().Origin, Tests::IsNear({1, 2, 3}));
    // The floor lies below the nozzle by the offset: 2 - 0.5 = 1.5.
    EXPECT_EQ(Jet().FloorHeight, 1.5f);

    // A negative height has no real launch speed, so the jet must stand still instead of yielding
    // an undefined number.
    jet.VerticalHeight.Set(-1, WithUndo);
    EXPECT_EQ(Jet().Velocity.Length(), 0);
}

TEST_F(WaterJetTest, FollowsDmxAndRunsOnlyWhileItIsInTheProject) {
    const auto channel = [](std::uint16_t cell) {
        return EightBit({Command(MechanicalCommand::For(Control::Generic, CommandMode::None, cell))});
    };
    jet.AddController({Mode({}, "Pump", {channel(1), channel(2)})});
    jet.Patch(1, &universe, 0, WithoutUndo);
    // The second channel gets 51, which is 0.2 of 255. The speed expected below is 1 - 0.2 = 0.8
    // of the full 9.903.
    Receive({0, 51});
    Set(FixtureFeature::Pump, 1);
    Step(25);
    // A pump value that is set by hand is also sent out, as full level on the first channel.
    EXPECT_EQ(Output(1), std::vector{255});
    EXPECT_NEAR(Jet().Velocity.y, 0.8f * 9.903f, 0.001f);
    EXPECT_GT(DropletCount(), 0u);

    project.Selectables.Remove(jet);
    EXPECT_EQ(jet.GetWaterSource(), nullptr);
    EXPECT_EQ(DropletCount(), 0u);
    Undo();
    Step(500);
    Step(25);
    EXPECT_GT(DropletCount(), 0u);
}

namespace {

/// A jet with one controller of one 16-bit channel, patched to channel 5 of `universe`.
Tests::ByteVector HandWrittenJet(FileVersion version, const Uuid& universe) {
    // The object's part is taken from a blank jet, whose own parts are of a known length in this version.
    constexpr std::size_t BlankOwnParts = 28 + 2 * 4 + 2 * 4 + 1 + 4 + 4 + 4 * 4;
    WaterJetFixture blank(nullptr);
    // A blank jet's own parts take 28 + 8 + 8 + 1 + 4 + 4 + 16 = 69 bytes in the oldest version
    // tested: identifier and three numbers, two empty strings, two numbers, a byte, the console
    // identifier, an empty controller list and four floats. What comes before them is the object's
    // part, whose length must be the same in all versions used here.
    const std::size_t objectPartEnd = Tests::StreamOf(blank, 230000017).size() - BlankOwnParts;

    Tests::ByteBuilder bytes;
    bytes.Raw(Core::IO::ByteSpan(Tests::StreamOf(blank, version)).first(objectPartEnd));
    bytes.Uuid("00112233-4455-6677-8899-aabbccddeeff").U32(3).U32(4).U32(17);
    bytes.String("Generic").String("Jet").F32(2.5f).I32(41);
    // A field is present from the version after the one named, so the conditions must stay strict
    // comparisons.
    if (version > 2019000001)
        bytes.String("C1");
    if (version > 2019000005)
        bytes.String("Pond");
    bytes.U8(0);
    if (version > 240000008)
        bytes.F32(2);
    bytes.U32(77);
    if (version > 2019000004)
        bytes.String("X9");

    // The address is stored counting from zero, so 4 means channel 5. The universe is written by
    // its identifier and has to be found again in the project on reading.
    bytes.U32(1).U16(4).Raw(universe.ToBytes()).U32(1);
    bytes.Fill(16).String("Fine").U32(1);
    bytes.String("Pan").U8(1).I16(-1).U32(1);
    bytes.U16(0).U16(65535).F32(0).F32(1).U16(10).U16(40).U16(1).U16(1).U8(0);
    bytes.I32(0);

    bytes.F32(8).F32(0.03f);
    if (version > 230000017)
        bytes.F32(0.5f);
    return bytes.F32(540).F32(90).Bytes();
}

} // namespace

TEST_F(WaterJetTest, ReadsAndWritesTheStreamOfEveryVersion) {
    // The versions come in pairs around each change of the layout, such as 240000008 without the
    // extra float and 240000009 with it. A new field needs its own pair here.
    for (const FileVersion version : {230000017, 230000018, 240000008, 240000009, 2019000001, 2019000002, 2019000004,
                                      2019000005, 2019000006, Tests::LatestVersion}) {
        SCOPED_TRACE(version);
        const auto bytes = HandWrittenJet(version, universe.GetIdentifier());
        EXPECT_EQ(Tests::ToVector(std::span(bytes).first(9)), Tests::Hex("00000000 01000000 02"));
        const auto selectable = Tests::FromStream<Selectable>(bytes, version, &project);
        ASSERT_TRUE(selectable);
        const auto& read = dynamic_cast<WaterJetFixture&>(*selectable);

        EXPECT_EQ(read.GetTypeName(), "Generic Jet");
        EXPECT_EQ(read.Revision.Get(), 3);
        EXPECT_EQ(read.Purpose.Get(), version > 2019000005 ? "Pond" : "");
        EXPECT_EQ(read.ExternalIdentifier.Get(), version > 2019000004 ? "X9" : "");
        EXPECT_EQ(read.ConsoleIdentifier.Get(), 77u);
        EXPECT_EQ(read.Controllers.GetAt(0)->Patch.Get(), (PatchAddress{&universe, 4}));
        EXPECT_TRUE(read.Controllers.GetAt(0)->HasControl(Pan));
        EXPECT_EQ(read.FloorOffset.Get(), version > 230000017 ? 0.5f : 0);
        EXPECT_EQ(read.PanRange.Get(), 540);
        EXPECT_EQ(Tests::StreamOf(read, version), bytes);
    }
    Tests::ExpectEveryCutFails<Selectable>(HandWrittenJet(Tests::LatestVersion, {}), Tests::LatestVersion, &project);
    // The ninth byte tells the kind of the object. An unknown kind such as 9 gives null.
    EXPECT_FALSE(Tests::FromStream<Selectable>(Tests::Hex("00000000 01000000 09"), Tests::LatestVersion, &project));
}

TEST_F(WaterJetTest, ReadsItsElementAndRefusesADamagedOne) {
    jet.AddController({Mode({}, "Fine", SixteenBitPan())});
    jet.Patch(41, &universe, 4, WithoutUndo);
    jet.TiltRange.Set(90, WithoutUndo);

    ProjectSerializationContext writing;
    const auto root = BlockTree::Create("Root");
    BlockTree* element = jet.WriteElement(writing, *root);
    ASSERT_TRUE(element);
    BlockTree& controller = *element->FindChild("WaterJetFixture")->FindChild("FixtureDMXController");
    // Without a stored active mode the reader must fall back to one by itself; the mode names
    // below show that "Fine" is active.
    controller.FindChild("ActiveMode")->Delete();

    const auto selectable = Tests::FromTree<Selectable>(*element, 0, &project);
    const auto& read = dynamic_cast<WaterJetFixture&>(*selectable);
    EXPECT_EQ(read.Channel.Get(), 41);
    EXPECT_EQ(read.TiltRange.Get(), 90);
    EXPECT_EQ(read.LibrarySchemeRevisionRecognizedAtSave, 17u);
    EXPECT_EQ(read.GetPatchText(true), jet.GetPatchText(true));
    EXPECT_EQ(read.GetActiveModeNames(), "Fine, 2 chs");
    EXPECT_EQ(read.Controllers.GetAt(0)->GetModes()[0].Parameters[0].Commands, SixteenBitPan()[0].Commands);

    // The value is stored in two bytes. Widening it to four keeps the number 1, but the wrong size
    // alone has to make the whole fixture fail. The same element was read without trouble above,
    // so nothing else can be the cause.
    BlockTree& lowByte = *controller.FindChild("Mode")->FindChild("Parameter")->FindChild("OSBPI");
    EXPECT_EQ(Tests::ToVector(lowByte.Data()), Tests::Hex("01 00"));
    lowByte.SetData(Tests::Hex("01 00 00 00"));
    ProjectDeserializationContext reading;
    EXPECT_FALSE(Selectable::ReadBlockTree(reading, *element, &project));
    EXPECT_TRUE(reading.HasError());
}

} // namespace Model::Base
