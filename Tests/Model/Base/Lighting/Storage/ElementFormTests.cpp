/*
 * Checks how fixtures are read from block trees, above all from older ones that lack parts, light
 * sources or present-day settings. A test puts keys into a tree, reads it under a chosen file
 * version and looks at what the reader built or converted. The helpers share one writing context
 * and one root element per test, and the version given to the reader decides which conversions
 * apply. The closing test feeds in values and nestings that must be refused.
 */
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Tests/Model/Base/Lighting/Storage/LoadedFixture.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"

namespace Model::Base {
namespace {

using Tests::IsNear;

class FixtureElement : public Tests::ProjectTest {
protected:
    static constexpr FileVersion KeyedVersion = 210000000;

    std::unique_ptr<LightingFixture> Read(const BlockTree& source, FileVersion version = KeyedVersion) {
        return Tests::FromTree<LightingFixture>(source, version, &project);
    }

    // The fixture is written below a temporary root, and its first child is read back. The reader
    // must not keep references into that tree, which is gone on return.
    std::unique_ptr<LightingFixture> WriteAndRead(const LightingFixture& fixture) {
        BlockTree root("Root");
        EXPECT_TRUE(fixture.WriteBlockTree(writing, root));
        return Read(root.Children().front());
    }

    bool IsRefused(const BlockTree& source) {
        ProjectDeserializationContext reading(KeyedVersion);
        // A refusal needs both signs: no fixture is returned and the context holds an error. A
        // null result without an error does not count.
        return !LightingFixture::ReadBlockTree(reading, source, &project) && reading.HasError();
    }

    using Key = std::pair<const char*, std::variant<std::int32_t, float>>;

    BlockTree& Put(BlockTree& target, std::initializer_list<Key> keys) {
        // The alternative held by the key decides how it is stored, so 30 goes in as an integer
        // and 540.0f as a float. The suffix in the tests below therefore matters.
        for (const Key& key : keys)
            std::visit([&](auto value) { target.Put(writing, key.first, value); }, key.second);
        return target;
    }

    // The writing context has the same version that Read assumes by default, so trees written here
    // are read by the matching rules.
    ProjectSerializationContext writing{KeyedVersion};
    BlockTree element{"LightingFixture"};
};

TEST_F(FixtureElement, KeepsTheOlderSubsetOfALoadedFixture) {
    const auto original = CreateLoadedFixture(&project);
    const auto read = WriteAndRead(*original);
    ASSERT_TRUE(read && read->FrontMount && read->Yoke);
    EXPECT_EQ(read->Yoke->Parts.GetCount(), 2u);
    EXPECT_EQ(read->FrontMount->Wheels.GetAt(0)->FrameList->Frames.GetCount(), 10u);
    EXPECT_EQ(read->SlotFrames->GetFramesText(true, true), "F22, G21");
    EXPECT_EQ(read->GetActiveOptics()->Name, "Wide");
    EXPECT_EQ(read->PlotSymbol.Get()->ContentHash, original->PlotSymbol.Get()->ContentHash);
    EXPECT_EQ(std::tuple(read->PanTrim, read->LimitTiltEnd.Get(), read->IntensityScale.Get()), std::tuple(12, 4, 1));
    EXPECT_TRUE(read->HasGoboSlot && read->InvertTilt.Get() && !read->SimulateFocus.Get() &&
                !read->DisplayTestCard.Get());
    EXPECT_EQ(read->VideoStream.Get().StreamName, "VideoPlayers/Intro");
    EXPECT_EQ(read->ExternalAccessory.Get(), LightingFixture::AccessoryTypes::None);

    auto values = original->GetInstanceValues();
    // This form does not carry these three values, so they come back as 0. All other instance
    // values must survive the trip.
    values.FilamentAngle = values.XSegment = values.YSegment = 0;
    EXPECT_EQ(read->GetInstanceValues(), values);
}

TEST_F(FixtureElement, BuildsTheThreePartsOfAnOldMovingHead) {
    // The old layout has no list of parts: ranges and times lie on the fixture itself, and the
    // bodies are separate children. The reader turns them into a base, a yoke on part 0 and a head
    // on part 1. The child for the head is left out on purpose.
    Put(element, {{"Type", 30}, {"PanRange", 540.0f}, {"TiltRange", 270.0f}, {"TiltMinTime", 1.5f}});
    element.PutMatrix(writing, "Transformation", Matrix4f::RotationZ(std::numbers::pi_v<float>));
    Put(element.AddChild("YokeBaseBody"), {{"BodyLength", 0.1f}, {"PowerConnectorLocation", 2}});
    Put(element.AddChild("YokeBody"), {{"BodyLength", 0.4f}, {"BodyHeight", 0.1f}});

    const auto fixture = Read(element);
    ASSERT_EQ(fixture->Parts.GetCount(), 3u);
    const LightingFixturePart& yoke = *fixture->Parts.GetAt(1);
    const LightingFixturePart& head = *fixture->Parts.GetAt(2);
    EXPECT_EQ(std::tuple(yoke.HostPartIndex, yoke.HostAxis, yoke.HostAxisRange),
              std::tuple(0, LightingFixturePart::HostAxes::Pan, 540));
    EXPECT_THAT(yoke.HostAxisDirection, IsNear({0, -1, 0}));
    EXPECT_EQ(std::tuple(head.HostPartIndex, head.HostAxisRange, head.HostAxisMinTime), std::tuple(1, 270, 1.5f));
    // The tilt axis lies 0.45 below the origin, which matches the 0.1 of the base plus the 0.4 of
    // the yoke, less half of the yoke's height of 0.1.
    EXPECT_THAT(head.HostAxisOrigin, IsNear({0, -0.45f, 0}));
    EXPECT_EQ(head.Body->BodyLength, 0.5f) << "a missing body is the default one";
    EXPECT_EQ(fixture->PowerConnectorLocation, LightingFixtureBody::PowerConnectorLocations::PositiveX);
    // The file's transformation is a half turn about the origin, which alone would take the axis
    // from y = -0.45 to y = 0.45. The reader has to shift the fixture by -0.45 as well, so that
    // the head ends up at zero.
    EXPECT_THAT(head.HostAxisOrigin * fixture->Transformation.Get(), IsNear({}))
        << "the head stays where the file had it";
}

TEST_F(FixtureElement, OldTypesGetTheirParts) {
    const struct {
        std::int32_t Type, Scheme;
        std::size_t Parts;
        Vector3f Position{};
    } cases[] = {{0, 0, 1},  {11, 0, 1}, {20, 0, 1, {0, 0.15f, 0.25f}}, {40, 10, 1}, {50, 0, 2},
                 {60, 0, 0}, {10, 11, 0}};
    for (const auto& each : cases) {
        BlockTree old("LightingFixture");
        const auto fixture = Read(Put(old, {{"Type", each.Type}, {"LibrarySchemeRevision", each.Scheme}}));
        EXPECT_EQ(static_cast<int>(fixture->Type), each.Type == 11 ? 10 : each.Type);
        EXPECT_EQ(fixture->Parts.GetCount(), each.Parts) << each.Type;
        EXPECT_THAT(fixture->GetPosition(), IsNear(each.Position)) << each.Type;
        EXPECT_EQ(fixture->CellCount, 0u);
        // The element has no slot frames, yet the reader supplies a list with this name.
        EXPECT_EQ(fixture->SlotFrames->Name.Get(), "Slot frames");
    }
}

TEST_F(FixtureElement, LooseOpticsGetALightSourceFromTheFixturesKeys) {
    Put(element, {{"Type", 30},
                  {"CellRows", 1},
                  {"CellColumns", 2},
                  {"ColorTemperature", 3200.0f},
                  {"ActiveOptics", 1},
                  {"HasFramingShutters", 1}});
    Put(element.AddChild("Body"), {{"BodyWidth", 0.2f}, {"BodyHeight", 0.1f}, {"BodyApertureWidth", 0.1f}});
    // These optics lie directly under the fixture and not in a light source. Both go into a single
    // new one, and the active index 1 picks the second, rated 750.
    Put(element.AddChild("Optics"), {{"Rating", 500.0f}});
    Put(element.AddChild("Optics"), {{"Rating", 750.0f}});

    const auto fixture = Read(element);
    ASSERT_EQ(fixture->LightSources.GetCount(), 1u);
    const LightingFixtureLightSource& source = *fixture->LightSources.GetAt(0);
    EXPECT_EQ(fixture->CellCount, 2u);
    EXPECT_EQ(fixture->FramingShutters, LightingFixture::FramingShutterStyles::Manual);
    // The light source sits on part 2, the head of the three parts made for type 30.
    EXPECT_EQ(std::tuple(source.Kind, source.HostPartIndex), std::tuple(LightingFixtureLightSource::Kinds::Light, 2));
    EXPECT_EQ(source.GetActiveOptics()->Rating, 750);
    EXPECT_NEAR(source.WhiteColor.x, 0.4232f, 1e-4f);
    EXPECT_NEAR(source.AuxiliaryColors.at(0).x, 0.3867f, 1e-4f);
    EXPECT_NEAR(source.AuxiliaryColors.at(0).y, 0.4006f, 1e-4f);
    ASSERT_EQ(source.Apertures.size(), 2u);
    // One row of two cells divides the aperture width of 0.1 into cells 0.05 wide, centred at
    // -0.025 and 0.025. The second one is checked.
    EXPECT_THAT(Vector3f(source.Apertures[1].Center.x, source.Apertures[1].Center.y, source.Apertures[1].DimA),
                IsNear({0.025f, 0, 0.05f}));
}

TEST(ApertureGrid, TakesTheProportionsOfTheBody) {
    const struct {
        ApertureTypes Type;
        bool Square;
        std::uint32_t Columns;
        // A spot ignores the body and stays 0.2 x 0.2. A flood gives the longer side of the body
        // 0.2 and scales the other: 0.4 x 0.1 becomes 0.2 x 0.05. Columns then divide the width,
        // and a square cell takes the shorter side. A body of size 0 has no proportions, so the
        // cell falls back to 0.2 x 0.2.
        Vector2f Body, Cell;
    } cases[] = {{ApertureTypes::Spot, false, 1, {0.4f, 0.1f}, {0.2f, 0.2f}},
                 {ApertureTypes::Flood, false, 1, {0.4f, 0.1f}, {0.2f, 0.05f}},
                 {ApertureTypes::Flood, false, 2, {0.1f, 0.4f}, {0.025f, 0.2f}},
                 {ApertureTypes::Projector, true, 1, {0.4f, 0.1f}, {0.05f, 0.05f}},
                 {ApertureTypes::RingWash, false, 2, {0.4f, 0.1f}, {0.1f, 0.05f}},
                 {ApertureTypes::Flood, false, 1, {0, 0}, {0.2f, 0.2f}}};
    for (const auto& each : cases) {
        const auto grid =
            LightingFixture::BuildApertureGrid(each.Type, each.Square, each.Columns, 1, each.Body.x, each.Body.y, 0.2f);
        ASSERT_EQ(grid.size(), each.Columns);
        // The pointer difference is the index of the case, shown when a check fails.
        EXPECT_FLOAT_EQ(grid[0].DimA, each.Cell.x) << &each - cases;
        EXPECT_FLOAT_EQ(grid[0].DimB, each.Cell.y) << &each - cases;
    }
}

TEST_F(FixtureElement, BarndoorsAreRescaledAndStayPutThroughAWriteAndARead) {
    // A field of 0 gives no measure, so the depths are taken as they are stored.
    struct Case {
        float Horizontal, Vertical;
        std::array<float, 4> Depths;
    };
    for (const auto& [horizontal, vertical, depths] :
         {Case{20, 40, {0.9167f, 0.9167f, 0.9167f, 1}}, Case{0, 0, {0.5f, 0.5f, 0.5f, 1}}}) {
        BlockTree stored("LightingFixture");
        Put(stored, {{"Type", 10}, {"ExternalAccessory", 203}});
        Put(stored.AddChild("Optics"), {{"MaxFieldHorizontalAngle", horizontal}, {"MaxFieldVerticalAngle", vertical}});
        stored.Put(writing, "FramingShutterDepths", std::array{0.5f, 0.5f, 0.5f, 1.0f});

        const auto expected = testing::Pointwise(testing::FloatNear(1e-4f), depths);
        const auto fixture = Read(stored);
        EXPECT_THAT(fixture->GetInstanceValues().FramingShutterDepths, expected) << horizontal;
        // The second reading must not rescale the depths again: 0.9167 has to stay 0.9167.
        EXPECT_THAT(WriteAndRead(*fixture)->GetInstanceValues().FramingShutterDepths, expected) << horizontal;
    }
}

TEST_F(FixtureElement, ConvertsOldPlotSettings) {
    // Angles become numbered steps. 14 is still too small for the first step and 15 reaches it,
    // while 150 lies outside the steps and gives 0, the same as no snap angle at all would need.
    for (const auto& [angle, snap] : {std::pair{14.0f, 0}, {15.0f, 1}, {45.0f, 2}, {67.0f, 3}, {150.0f, 0}}) {
        BlockTree old("LightingFixture");
        EXPECT_EQ(static_cast<int>(Read(Put(old, {{"PlotSymbolSnap", angle}}))->PlotSymbolSnap.Get()), snap) << angle;
    }

    Plots::PlotSymbol(2, "Oldest").WriteBlockTree(writing, element, "PlotSymbol_v2");
    EXPECT_EQ(Read(element)->PlotSymbol.Get()->Name, "Oldest");
    // Both symbols are now in the element, and the v3 one takes precedence over the v2 one.
    Plots::PlotSymbol(3, "Older").WriteBlockTree(writing, element.AddChild("PlotSymbol_v3"));
    EXPECT_EQ(Read(element)->PlotSymbol.Get()->Name, "Older");

    const Matrix4f shift = Matrix4f::Translation(1, 0, 2);
    element.PutMatrix(writing, "PlotTopTransformation", Matrix4f::RotationY(1) * shift);
    element.PutMatrix(writing, "PlotBlockPlotTopTransformation", Matrix4f::Translation(5, 0, 0));
    // Up to version 20002999 the rotation is dropped and only the shift remains; from 20003000 on
    // it is kept.
    EXPECT_EQ(Read(element, 20002999)->PlotTopTransformation.Get(), shift);
    EXPECT_NE(Read(element, 20003000)->PlotTopTransformation.Get(), shift);
    // Up to 20007002 the plot block ignores its own key and takes the shift of the fixture's
    // transformation, without the rotation. From 20007003 on its own key counts, hence the 5.
    EXPECT_EQ(Read(element, 20007002)->PlotBlock->PlotTopTransformation.Get(), shift);
    EXPECT_EQ(Read(element, 20007003)->PlotBlock->PlotTopTransformation.Get().GetTranslation().x, 5);
}

TEST_F(FixtureElement, RefusesDamage) {
    const std::initializer_list<Key> cases[] = {{{"CellCount", 65536}},
                                                {{"CellRows", 65536}, {"CellColumns", 65536}},
                                                {{"CyanFlagColor", 0}},
                                                {{"DisplayTestCard", 1}}};
    for (const auto& keys : cases) {
        BlockTree damaged("LightingFixture");
        EXPECT_TRUE(IsRefused(Put(damaged, keys))) << keys.begin()->first;
    }

    BlockTree* innermost = &element;
    for (int depth = 1; depth <= 9; ++depth) {
        // Each round hangs one more fixture on the innermost yoke of the same tree. Eight nested
        // levels are still read and the ninth is refused, which bounds the depth of the recursion.
        innermost = &innermost->AddChild("Yoke").AddChild("LightingFixture");
        EXPECT_EQ(IsRefused(element), depth == 9) << depth;
    }
}

} // namespace
} // namespace Model::Base
