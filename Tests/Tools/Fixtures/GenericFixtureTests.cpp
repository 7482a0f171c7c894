/*
 * Tests the generic fixtures from two sides. The supplied library in the build folder must hold a
 * loadable file that agrees with each fixture the code builds, and the built fixtures must respond
 * to channel levels as expected. For the latter a fixture is hung in the test's rig, sent levels
 * from 0 to 255, and its mechanical state is read back. Successive sends to one fixture continue
 * from the state the last one left.
 */
#include "Library/Table.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Services.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Model/RigTest.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace Tools::Fixtures {
namespace {

using namespace Model::Base;
using namespace Vocabulary;

TEST(SuppliedLibrary, HasAFileForEveryEntry) {
    Library::Table table;
    Library::AddSuppliedItems(table, String::FromUtf8((Tests::BuildFolder() / "bin").string()));
    const Model::ServicesScope services({.LibraryTable = &table});

    for (const Library::SuppliedFixtures item : Library::ListSuppliedFixtures()) {
        // Built without a project, only to supply the make, name and modes that the library's file
        // has to match.
        const auto built = CreateFixture(nullptr, item);
        const Library::TableEntry* entry = table.FindFixtureType(built->Make.Get(), built->Name.Get());
        // An assertion rather than an expectation, because the next line dereferences what was
        // loaded.
        ASSERT_TRUE(entry && entry->LoadSelectable()) << built->Name.Get();
        const Fixture& loaded = *Fixture::From(*entry->LoadSelectable());
        // Looking up by identifier must lead back to the entry found by make and name, so no other
        // entry may claim the same identifier as a later revision.
        EXPECT_EQ(table.FindLatestRevision(loaded.LibraryIdentifier), entry);
        EXPECT_EQ(loaded.GetActiveModeNames(), built->GetActiveModeNames());
    }

    // Those of the accessories, and the numbers of old files.
    for (const int type : {26000, 26010, 26011, 26020, 26030, 26040, 21003, 22001, 22002, 23000, 25001}) {
        const auto symbol = Model::Plots::PlotSymbol::FromLibrary(type);
        // A symbol that loads but has no valid bounds counts as missing too.
        EXPECT_TRUE(symbol && symbol->Bounds.Valid) << type;
    }
}

class GenericModes : public Tests::RigTest {
protected:
    /// The state once the levels have taken effect.
    Model::RealTime::MechanicalState Send(LightingFixture& fixture, Levels levels) {
        // Qualified, because this overload hides the one of the base class.
        RigTest::Send(levels);
        Model::RealTime::MechanicalState state;
        fixture.GetMechanical().GetState(false, state);
        return state;
    }
};

TEST_F(GenericModes, TheSpotRestsOpenAndFollowsItsChannels) {
    using namespace MovingSpot;
    LightingFixture& spot = Rig(CreateMovingSpot(&project));
    EXPECT_EQ(spot.Controllers.GetAt(0)->GetChannelCount(), ChannelCount);

    // With only the dimmer sent, the rest of the state shows how the spot rests: shutter and iris
    // at 0, zoom and focus at 1, blades and framing unturned.
    auto state = Send(spot, {{Dimmer, 255}});
    EXPECT_NEAR(state.Cells[0].Color.MinComponent(), 1, 0.15f);
    EXPECT_EQ(std::tuple(state.Cells[0].ShutterClosure, state.Zoom, state.Focus, state.Iris), std::tuple(0, 1, 1, 0));
    EXPECT_EQ(std::tuple(state.Blades[0].Angle, state.FramingRotation), std::tuple(0, 0));

    state = Send(
        spot,
        {{Pan, 192}, {GoboWheel, SlotLevel(3)}, {GoboRotation, 32}, {Prism, 127}, {Blade2, 51}, {Blade2Angle, 255}});
    // The expected values follow from the levels: pan (192 - 128) / 128 = 0.5, and blade insertion
    // 51 / 255 = 0.2. The gobo turns by 90 degrees for 32 levels, so the 96 sent further down
    // gives 270. The blade's angle reaches its end of 30 at 255.
    EXPECT_NEAR(state.Axes[0].Pan, 0.5f, 1e-3f);
    EXPECT_EQ(std::tuple(state.Wheels[1].Position, state.Wheels[3].Position), std::tuple(3, 3));
    EXPECT_NEAR(state.Wheels[1].Angle, 90, 1e-3f);
    EXPECT_NEAR(state.Blades[1].Insertion, 0.2f, 1e-5f);
    EXPECT_EQ(state.Blades[1].Angle, 30);

    state = Send(spot, {{GoboWheel, SpinLevels::Forward}, {GoboRotation, SpinLevels::Backward}, {Shutter, 159}});
    // The spins start from slot 3 and 90 degrees, where the previous levels left the wheel, so the
    // limits show that each has moved and in which direction.
    EXPECT_GT(state.Wheels[1].Position, 3.1f);
    EXPECT_LT(state.Wheels[1].Angle, 89);
    EXPECT_EQ(state.Cells[0].StrobeIndicator, 20);

    state = Send(spot, {{GoboWheel, 0}, {GoboRotation, 96}});
    EXPECT_EQ(state.Wheels[1].Position, 0) << "a slow spin does not slow the next move";
    EXPECT_NEAR(state.Wheels[1].Angle, 270, 1e-3f);
}

TEST_F(GenericModes, TheBarMixesEachCell) {
    using namespace LedBar;
    // `Blue + 11 * ChannelsPerCell` is the blue of the twelfth cell, while `Red` alone belongs to
    // the first.
    const auto state =
        Send(Rig(CreateLedBar(&project)), {{Dimmer, 255}, {Red, 255}, {Blue + 11 * ChannelsPerCell, 255}});
    // The wanted colour must outweigh another tenfold, which allows a little of the others in it.
    // A cell that was sent no colour must be exactly black, even with the dimmer full.
    EXPECT_GT(state.Cells[0].Color.x, 10 * state.Cells[0].Color.y);
    EXPECT_EQ(state.Cells[5].Color, Vector3f());
    EXPECT_GT(state.Cells[11].Color.z, 10 * state.Cells[11].Color.x);
}

TEST_F(GenericModes, EveryFixtureLightsWithItsDimmer) {
    // Pairs a factory with the index of its dimmer channel, which is the first channel where a
    // plain 0 stands.
    const std::pair<FixturePointer (*)(Project*), std::size_t> cases[] = {{CreateMovingHead, MovingHead::Dimmer},
                                                                          {CreateFresnel, 0},
                                                                          {CreateProfile, 0},
                                                                          {CreateStrobe, Strobe::Dimmer},
                                                                          {CreateScanner, Scanner::Dimmer},
                                                                          {CreateProjector, Projector::Dimmer},
                                                                          {CreateLaser, Laser::Dimmer}};
    for (const auto& [create, dimmer] : cases) {
        LightingFixture& fixture = Rig(create(&project));
        EXPECT_NEAR(Send(fixture, {{dimmer, 255}}).Cells[0].Color.MaxComponent(), 1, 0.01f) << fixture.Name.Get();
        // Sent to the fixture that was just lit, so a level that lingers would show.
        EXPECT_EQ(Send(fixture, {{dimmer, 0}}).Cells[0].Color, Vector3f()) << fixture.Name.Get();
    }
}

} // namespace
} // namespace Tools::Fixtures
