/*
 * Drives project universes with live universes that the tests publish and withdraw by hand, on a
 * stepped clock where time matters. A universe's number links it to the live position one below,
 * and its output is then settled between live, blind and override levels. Further tests renumber
 * universes, and write them to the stream and tree forms and read them back. The last two fill a
 * feedback buffer, which keeps levels by universe and channel in the order of their first arrival.
 */
#include "Model/Base/Project/UniverseFeedbackBuffer.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/LiveInput.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;
using Tests::AddUniverse;

class UniverseTest : protected Tests::LiveInput, public Tests::ProjectTest {};

// Primary levels act as the live ones and secondary levels as the blind ones. All three kinds are
// set to different values, 10, 20 and 30, so that the output tells which one won.
TEST_F(UniverseTest, OverridesBeatBlindLevelsAndThoseBeatLiveOnesFor1500Milliseconds) {
    // The second start lets the tick count wrap while the blind levels hold.
    for (const auto start : {100ms, 0xFFFFFFFFms - 700ms}) {
        // From the second start the count passes 0xFFFFFFFF after 701 ms, so the step of 1499 ms
        // ends at 798. A plain comparison of ticks, rather than of their difference, would
        // misjudge the hold there.
        Tests::SteppedClock clock(start);
        LiveUniverse& source = Publish(0);
        Universe& universe = AddUniverse(project, 1);
        source.SetPrimaryLevels(AllAt(10));
        EXPECT_EQ(universe.GetOutputLevel(7), 10);

        source.SetSecondaryLevels(AllAt(20));
        // Hexadecimal 1e is 30. The override covers channel 7 alone, and clearing it brings back
        // the blind 20, not the live 10.
        universe.SetOverrideLevels(7, Tests::Hex("1e"));
        EXPECT_EQ(universe.GetOutputLevel(7), 30);
        universe.ClearOverrideLevels(7, 1);
        EXPECT_EQ(universe.GetOutputLevel(7), 20);

        Tests::ChangeLog log(universe);
        clock.Step(1499ms);
        // At 1499 ms the blind levels still hold, so fresh live levels must change nothing and log
        // nothing.
        source.SetPrimaryLevels(AllAt(10));
        EXPECT_TRUE(log.Take().empty());
        clock.Step(1ms);
        // Now 1500 ms have passed since the blind levels came, and the next live levels take over
        // with a single change notice.
        source.SetPrimaryLevels(AllAt(10));
        EXPECT_EQ(universe.GetOutputLevel(7), 10);
        EXPECT_EQ(log.Take(), std::vector{Universe::LiveLevelsChangedId});
        EXPECT_EQ(project.LastLiveLevelTick, Platform::Clock::TickCount());

        // The source still has its blind levels after the hold has run out: a universe set to show
        // them alone goes back to 20.
        universe.BlindMode.Set(Universe::BlindModes::Only, WithoutUndo);
        EXPECT_EQ(universe.GetOutputLevel(7), 20);
        // Frees position 0, which the next round publishes again.
        Withdraw(0);
    }
}

// A universe has channels 0 to 511. Of the five bytes written at 510 just 01 and 02 fit, and the
// write at 512 is dropped.
TEST_F(UniverseTest, RangesEndWithTheUniverse) {
    Universe& universe = AddUniverse(project, 1);
    universe.SetOverrideLevels(510, Tests::Hex("01 02 03 04 05"));
    universe.SetOverrideLevels(512, Tests::Hex("09"));
    // Filled with FF so that the zeros below prove that the read clears what lies beyond the end.
    // Reading four from 509 gives channel 509, the two written levels, then a zero for 512.
    Tests::ByteVector levels(4, 0xFF);
    universe.ReadOutputLevels(509, levels);
    EXPECT_EQ(levels, Tests::Hex("00 01 02 00"));
    // A start far beyond the end must neither read out of bounds nor leave old bytes in the
    // buffer.
    universe.ReadOutputLevels(65535, levels);
    EXPECT_EQ(levels, Tests::Hex("00 00 00 00"));
    // Universe 2 starts at (2 - 1) * 512 + 1 = 513 in contiguous style, while the indexed style
    // counts from 1 within the universe.
    EXPECT_EQ(Universe::GetRangeText(2, Universe::PatchStyles::Contiguous), "513-1024");
    EXPECT_EQ(Universe::GetRangeText(2, Universe::PatchStyles::Indexed), "2.1-512");
}

TEST_F(UniverseTest, TheOutputRevisionChangesWithTheOutputAlone) {
    Universe& universe = AddUniverse(project, 1);
    const Universe& other = AddUniverse(project, 2);
    const std::uint64_t start = universe.GetOutputRevision();
    // Two untouched universes already differ, so a revision kept from one universe can't be
    // mistaken for another's.
    EXPECT_NE(other.GetOutputRevision(), start);

    // These levels, and the override after them, equal the zeros already put out, so the revision
    // must stay.
    Tests::ReceiveLevels(universe, 0, {0, 0});
    universe.SetOverrideLevels(3, Tests::Hex("00"));
    EXPECT_EQ(universe.GetOutputRevision(), start);

    Tests::ReceiveLevels(universe, 5, {1});
    Tests::ByteVector levels(1);
    // The read returns the revision along with the levels, so a caller can later compare it with
    // the current one to see whether its copy is out of date.
    const std::uint64_t changed = universe.ReadOutputLevels(5, levels);
    EXPECT_EQ(levels, Tests::Hex("01"));
    EXPECT_NE(changed, start);
    EXPECT_EQ(changed, universe.GetOutputRevision());
    EXPECT_NE(changed, other.GetOutputRevision());
}

// Number n finds position n - 1: 257 finds 256, and 256 finds 255. Cut to a byte, 257 would find
// position 0 instead. Numbers 0 and -1 have no position and 2 has nothing published at position 1,
// so they end with a nil identifier, also when a link stood before.
TEST_F(UniverseTest, NumbersFindTheLiveUniverseOneBelowThemInFull) {
    const Uuid first = Publish(0).GetId();
    const Uuid at255 = Publish(255).GetId();
    const Uuid at256 = Publish(256).GetId();
    Universe& universe = AddUniverse(project, 2);
    for (const auto& [number, source] :
         {std::pair{1, first}, {0, Uuid()}, {257, at256}, {256, at255}, {-1, Uuid()}, {2, Uuid()}}) {
        universe.PatchBase.Set(number, WithUndo);
        EXPECT_EQ(universe.GetExternalUniverse(), source) << number;
    }
}

// Position 2 comes first and must go to number 3, not to the first universe in the list. The later
// arrival of position 0 links number 1 and leaves the other link alone.
TEST_F(UniverseTest, LiveUniversesThatArriveOutOfOrderFindTheirNumbers) {
    const Universe& one = AddUniverse(project, 1);
    const Universe& three = AddUniverse(project, 3);
    const Uuid third = Publish(2).GetId();
    EXPECT_FALSE(one.IsLinked());
    EXPECT_EQ(three.GetExternalUniverse(), third);

    const Uuid first = Publish(0).GetId();
    EXPECT_EQ(one.GetExternalUniverse(), first);
    EXPECT_EQ(three.GetExternalUniverse(), third);
}

TEST_F(UniverseTest, AChosenSourceIsFoundAgainWithoutCommittingAnOpenDrag) {
    Universe& universe = AddUniverse(project, 1);
    // Without this the universe would link to position 0 by its number, and the test could not
    // tell a chosen source from an automatic one.
    universe.BlockAutoConnection.Set(true, WithoutUndo);
    Publish(0);
    universe.SetExternalUniverse(Uuid::Create(), "Unknown");
    EXPECT_EQ(universe.GetExternalUniverseName(), "");

    const Uuid chosen = Publish(5).GetId();
    // Leaves a transaction open across the choice, the loss and the return of the source, as a
    // drag would.
    project.BeginWrite(BeginMode::Open);
    universe.SetExternalUniverse(chosen, "Live 5");
    project.EndWrite(EndMode::LeaveOpen);
    // The loss does not drop the choice: the universe keeps searching, and links again when
    // position 5 is published once more.
    Withdraw(5);
    EXPECT_EQ(universe.GetExternalUniverseName(), "Searching..");
    Publish(5).SetPrimaryLevels(AllAt(9));
    EXPECT_EQ(universe.GetExternalUniverseName(), "Live 5");
    EXPECT_EQ(universe.GetOutputLevel(0), 9);
    // Linking again wrote to the project while the transaction was open, and must not have closed
    // it.
    EXPECT_TRUE(project.IsInTransaction());
}

// Number 3 is taken, which leaves 1, 2 and 4. Natural order gives them to "Universe 1", "Universe
// 2" and "Universe 10"; sorted as plain text, "Universe 10" would come before "Universe 2". The
// list indexes stay as they were, and no undo step is made.
TEST_F(UniverseTest, UnnumberedUniversesTakeFreeNumbersInNaturalOrder) {
    for (const char* name : {"Universe 10", "Universe 2", "Universe 1"})
        AddUniverse(project, 0, name);
    AddUniverse(project, 3);
    project.RenumberUniverses();
    std::vector<std::pair<int, int>> found;
    for (const Universe& universe : project.Universes)
        found.emplace_back(universe.ListIndex, universe.PatchBase.Get());
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{0, 4}, {1, 2}, {2, 1}, {3, 3}}));
    EXPECT_EQ(UndoCount(), 0u);
}

// Version 240000003 has four more bytes for the patch style, where 0 means indexed. The version
// before lacks them and reads as contiguous.
TEST_F(UniverseTest, TheStreamFormGainsThePatchStyle) {
    for (const FileVersion version : {240000002, 240000003}) {
        Tests::ByteBuilder bytes;
        bytes.Uuid("00112233-4455-6677-8899-aabbccddeeff").U16(2);
        bytes.Fill(16, 7).Block(Tests::Hex("abcd")).Fill(16, 7).U32(0).String("Stage").U32(4);
        if (version == 240000003)
            bytes.U32(0);
        // The level 99 and the 511 bytes after it make up the 512 channels.
        bytes.U8(1).U8(0).String("Live 3").U8(99).Fill(511);

        const auto universe = Tests::FromStream<Universe>(bytes, version, &project);
        ASSERT_TRUE(universe);
        EXPECT_EQ(universe->GetIdentifier().Data1, 0x00112233u);
        EXPECT_EQ(universe->PatchStyle.Get() == Universe::PatchStyles::Contiguous, version == 240000002);
        EXPECT_TRUE(universe->BlockAutoConnection.Get());
        EXPECT_EQ(universe->GetOutputLevel(0), 99);
        // Writing in the same version must give back the same bytes, and a stream cut short must
        // fail to load.
        EXPECT_EQ(Tests::StreamOf(*universe, version), bytes.Bytes());
        Tests::ExpectEveryCutFails<Universe>(bytes, version, &project);
    }
}

TEST_F(UniverseTest, TheTreeFormKeepsTheNumberOnlyForAbsoluteAddresses) {
    Universe& universe = AddUniverse(project, 4, "Stage");
    universe.ShowLevelsInDMX.Store(true);
    universe.AddCustomProperty(Uuid::Create(), {1, 2});
    // A custom property without data is not kept, so one of the two comes back.
    universe.AddCustomProperty(Uuid::Create(), {});
    Tests::ReceiveLevels(universe, 511, {42});
    for (const auto style : {Universe::PatchStyles::Indexed, Universe::PatchStyles::Contiguous}) {
        universe.PatchStyle.Store(style);
        StreamingContext context;
        const auto root = BlockTree::Create("Project");
        const BlockTree& element = *universe.WriteBlockTree(context, *root);
        EXPECT_EQ(Tests::ToVector(element.FindChild("ShowLevelsInDMX")->Data()), Tests::Hex("01000000"));
        EXPECT_FALSE(element.FindChild("EDCUniverseRecreationData"));

        const auto read = Tests::FromTree<Universe>(element, 210001999, &project);
        EXPECT_EQ(read->GetIdentifier(), universe.GetIdentifier());
        EXPECT_EQ(read->PatchStyle.Get(), style);
        // In contiguous style the number 4 survives the round trip; in indexed style it reads as
        // 0, which is an unnumbered universe.
        EXPECT_EQ(read->PatchBase.Get(), style == Universe::PatchStyles::Contiguous ? 4 : 0);
        EXPECT_EQ(read->GetOutputLevel(511), 42);
        EXPECT_EQ(read->GetCustomProperties().size(), 1u);
        EXPECT_FALSE(Tests::FromTree<Universe>(*root, 210001999, &project));
    }
}

TEST_F(UniverseTest, FeedbackKeepsOneLevelForEachChannel) {
    const Universe& universe = AddUniverse(project, 1);
    UniverseFeedbackBuffer buffer;
    buffer.SetDmxLevel(&universe, 5, 1);
    // The result is the entry's index in the list: 1 for the second entry, and 0 when the first is
    // written again, which replaces its level in place.
    EXPECT_EQ(buffer.SetDmxLevel(&AddUniverse(project, 2), 5, 2), 1u);
    EXPECT_EQ(buffer.SetDmxLevel(&universe, 5, 3), 0u);
    EXPECT_EQ(buffer.GetDmxLevels()[0].Level, 3);

    // A universe's levels, in the order in which their channels came first, though other universes came between.
    const Universe& other = *project.Universes.GetAt(1);
    // Channel 600 lies beyond the 512 of a universe, yet the buffer takes it like the others.
    buffer.SetDmxLevel(&universe, 600, 4);
    buffer.SetDmxLevel(&universe, 2, 5);
    buffer.SetDmxLevel(&other, 5, 6);
    const auto levelsOf = [&](const Universe& of) {
        std::vector<std::pair<int, int>> levels;
        buffer.ForEachDmxLevelOf(&of, [&](const UniverseFeedbackBuffer::DmxLevel& level) {
            levels.emplace_back(level.Channel, level.Level);
        });
        return levels;
    };
    EXPECT_THAT(levelsOf(universe), ElementsAre(Pair(5, 3), Pair(600, 4), Pair(2, 5)));
    EXPECT_THAT(levelsOf(other), ElementsAre(Pair(5, 6)));
    EXPECT_TRUE(buffer.HasDmxLevelsOf(&other));
    EXPECT_FALSE(buffer.HasDmxLevelsOf(&AddUniverse(project, 3)));
    EXPECT_THAT(levelsOf(*project.Universes.GetAt(2)), ElementsAre());
}

TEST_F(UniverseTest, AnEmptiedFeedbackBufferStartsAfresh) {
    const Universe& first = AddUniverse(project, 1);
    const Universe& second = AddUniverse(project, 2);
    UniverseFeedbackBuffer buffer;
    // Each round is one action: both universes, then one of them, which leaves the other's table empty, then both.
    for (const bool withSecond : {true, true, false, true}) {
        buffer.SetDmxLevel(&first, 7, 1);
        if (withSecond)
            buffer.SetDmxLevel(&second, 7, 2);
        buffer.PanTilts.push_back({1, 2, 3});
        EXPECT_EQ(buffer.SetDmxLevel(&first, 7, 3), 0u);
        // Channel 9 is new, so its index is the number of entries before it: 2 with the second
        // universe, 1 without. In the third round nothing of the second universe may show through
        // from the rounds before.
        EXPECT_EQ(buffer.SetDmxLevel(&first, 9, 4), withSecond ? 2u : 1u);
        EXPECT_EQ(buffer.HasDmxLevelsOf(&second), withSecond);
        if (withSecond)
            EXPECT_THAT(buffer.GetDmxLevels(),
                        ElementsAre(FieldsAre(&first, 7, 3), FieldsAre(&second, 7, 2), FieldsAre(&first, 9, 4)));
        else
            EXPECT_THAT(buffer.GetDmxLevels(), ElementsAre(FieldsAre(&first, 7, 3), FieldsAre(&first, 9, 4)));
        buffer.Clear();
        EXPECT_THAT(buffer.GetDmxLevels(), ElementsAre());
        EXPECT_THAT(buffer.PanTilts, ElementsAre());
        EXPECT_FALSE(buffer.HasDmxLevelsOf(&first));
        EXPECT_FALSE(buffer.HasDmxLevelsOf(&second));
    }
}

} // namespace
} // namespace Model::Base
