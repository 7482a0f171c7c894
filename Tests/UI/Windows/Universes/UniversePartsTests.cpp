/*
 * Checks the pieces behind the universe views without opening a window: the geometry of the
 * channel grid, the stored form of a table's columns, the list of patched devices in a universe,
 * and the texts of universe cells. Table state goes through UISettings as raw words, so both the
 * written layout and the recovery from damaged values are pinned. Device tests patch objects into
 * a universe, rebuild the records and compare order, names and overlap.
 */
#include "Model/Base/Project/Media/VideoPlayer.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Tests/Support/Model/LiveInput.h"
#include "Tests/Support/Model/RigTest.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "UI/Windows/Universes/PropertyTableState.h"
#include "UI/Windows/Universes/UniversePainter.h"
#include "UI/Windows/Universes/UniverseRow.h"

#include <gmock/gmock.h>

namespace UI::Windows {
namespace {

using Model::Base::Universe;
using Model::Base::WithoutUndo;
using testing::ElementsAre;
using Words = std::vector<std::uint32_t>;

// At scale 1 a cell is 50 by 60 pixels, as the 75 by 90 at scale 1.5 shows. Channels are counted
// from zero, row by row, and a band takes only the lower part of its cell.
TEST(UniverseGridTest, LaysOutAndHitsChannels) {
    using enum UniverseGrid::Zones;
    const UniverseGrid grid{.ClientSize = {540, 300}};
    EXPECT_EQ(grid.GetColumnCount(), 10);
    // With ten columns, 512 channels need 52 rows, or 3120 pixels. The maximum lies 19 beyond that
    // and is not reduced by the client height.
    EXPECT_EQ(grid.GetScrollMaximum(), 3139);
    EXPECT_EQ(grid.HitTest({75, 110}, Bands), 11);
    EXPECT_EQ(grid.HitTest({75, 80}, Bands), std::nullopt);
    EXPECT_EQ(grid.HitTest({75, 80}, WholeCell), 11);
    EXPECT_EQ(grid.HitTest({510, 80}, WholeCell), std::nullopt);

    // 3060 is 51 rows of 60, so the last row is at the top. It holds only channels 510 and 511,
    // and the third cell, which would be 512, must not be hit.
    const UniverseGrid scrolled{.ClientSize = {540, 300}, .ScrollPosition = 3060};
    EXPECT_EQ(scrolled.HitTest({75, 20}, WholeCell), 511);
    EXPECT_EQ(scrolled.HitTest({125, 20}, WholeCell), std::nullopt);

    // This client is narrower than one cell, and the hit test must still come back with no
    // channel. The extra parentheses keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ((UniverseGrid{.ClientSize = {5, 300}}.HitTest({15, 15}, WholeCell)), std::nullopt);
    EXPECT_EQ((UniverseGrid{.ClientSize = {540, 300}, .Scale = 1.5f}.GetCellSize()), Vector2i(75, 90));
}

PropertyTableState DefaultTableState() {
    return PropertyTableState::FromDefaults({70, 80, 80, 120, 80}, 0);
}

TEST(PropertyTableStateTest, StoresItsDefaultsAsKnownBytes) {
    Model::Base::UISettings settings;
    DefaultTableState().Store(settings, "Key");
    // The words are the version, the column count, the byte size of the widths (5 * 4 = 20), the
    // widths, the byte size of the sort entry, and the sort column plus one, followed by a final
    // zero. Settings already stored depend on this layout, so a change to it needs a new version.
    const Words expected{1, 5, 20, 70, 80, 80, 120, 80, 4, 1, 0};
    EXPECT_TRUE(std::ranges::equal(settings.GetValue("Key").value(), Core::IO::BytesOf(expected)));
}

// Widths and sorting are recovered separately. A wrong version, column count or width block gives
// up both, whereas a bad sort block still keeps the stored widths of 9. An empty width block is
// accepted and leaves the default widths, with the sort entry still read.
TEST(PropertyTableStateTest, KeepsTheDefaultsForWhatIsDamaged) {
    const struct {
        const char* What;
        Words Stored;
        std::uint32_t FirstWidth;
        // The stored number is one-based and may be negative: 3 and -3 both mean column 2. The
        // lowest 32-bit value has no positive counterpart in 32 bits, yet must give 2147483648 -
        // 1, which is INT32_MAX.
        std::optional<int> SortColumn;
    } cases[] = {
        {"sound, version 0", {0, 5, 20, 9, 9, 9, 9, 9, 4, 3, 0}, 9, 2},
        {"negative sort", {1, 5, 0, 4, 0xFFFFFFFD, 0}, 70, 2},
        {"lowest sort", {1, 5, 0, 4, 0x80000000, 0}, 70, INT32_MAX},
        {"empty sort", {1, 5, 20, 9, 9, 9, 9, 9, 0, 0}, 9, 0},
        {"newer", {2, 5, 20, 9, 9, 9, 9, 9, 4, 3, 0}, 70, 0},
        {"other columns", {1, 4, 16, 9, 9, 9, 9, 4, 3, 0}, 70, 0},
        {"too few widths", {1, 5, 8, 9, 9, 4, 3, 0}, 70, 0},
        {"truncated", {1, 5, 20, 9, 9}, 70, 0},
        {"ragged sort", {1, 5, 20, 9, 9, 9, 9, 9, 5, 3, 0}, 9, 0},
        {"huge sort", {1, 5, 20, 9, 9, 9, 9, 9, 0xFFFFFFFC, 3}, 9, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.What);
        Model::Base::UISettings settings;
        settings.SetValue("Key", Core::IO::BytesOf(each.Stored));
        PropertyTableState state = DefaultTableState();
        state.Load(settings, "Key");
        // The size is asserted first, because front() on an empty vector is undefined.
        ASSERT_EQ(state.ColumnWidths.size(), 5);
        EXPECT_EQ(state.ColumnWidths.front(), each.FirstWidth);
        EXPECT_EQ(state.GetSortColumn(), each.SortColumn);
    }
}

using PatchableRecordsTest = Tests::RigTest;

TEST_F(PatchableRecordsTest, StackingCountsOverlapsAndTogglingReachesEveryOwner) {
    // The explicit reference return matters: the tests select and inspect the bar that hangs in
    // the project, not a copy.
    const auto patchBar = [&](std::int32_t number, std::uint16_t channel) -> auto& {
        auto& bar = Hang(Tools::Fixtures::CreateLedBar(&project, 1));
        bar.Patch(number, &universe, channel, WithoutUndo);
        return bar;
    };
    auto& first = patchBar(7, 0);
    const std::uint16_t width = first.Controllers.GetAt(0)->GetChannelCount();
    // The bars form a chain. With a width of 4 they would cover channels 0 to 3, 3 to 6 and 6 to
    // 9. The last overlaps only the middle one, so its depth is 1 and not 2.
    patchBar(0, 2 * width - 2);
    auto& second = patchBar(8, width - 1);
    // This fixture is never patched, so it must not add a fourth record.
    Hang(Tools::Fixtures::CreateFresnel(&project));

    PatchableRecords records;
    records.Rebuild(&universe);
    const auto depth = [](int value) { return testing::Field(&PatchableRecord::StackingDepth, value); };
    ASSERT_THAT(records.GetAll(), ElementsAre(depth(0), depth(1), depth(1)));
    EXPECT_EQ(records.GetAll()[0].Name, "7 - " + first.GetTypeName());
    // The bar patched with number 0 shows its type name alone, without a number in front.
    EXPECT_EQ(records.GetAll()[2].Name, first.GetTypeName());

    first.SetSelected(true);
    // Channel width - 1 is the last of the first bar and the first of the second. Toggling flips
    // both owners on their own: the selected one is cleared and the other becomes selected.
    records.SelectAt(project, width - 1, /*toggle=*/true);
    EXPECT_FALSE(first.Selected.Get());
    EXPECT_TRUE(second.Selected.Get());
}

// The devices are added with start channels 100, 10, 50 and 200, while the records must come out
// sorted by channel.
TEST_F(PatchableRecordsTest, EveryDeviceHasOneBandWithItsNameAndChannels) {
    using namespace Model::Base;
    auto& player = project.VideoPlayers.AddWithoutUndo(std::make_unique<VideoPlayer>(&project));
    player.Name.Store("Screen");
    player.Patch.Set({&universe, 100}, WithoutUndo);
    auto& smoke = project.Selectables.AddWithoutUndo(Smoke::Create(&project));
    smoke.GetPatch().Set({&universe, 10}, WithoutUndo);
    auto& camera = project.Selectables.AddWithoutUndo(Camera::Create(&project));
    camera.SetName("Follow");
    camera.DMXPatch.Set({&universe, 50}, WithoutUndo);
    auto& generator = project.TextureGenerators.AddWithoutUndo(TextureGenerator::Create(&project));
    generator.Patch.Set({&universe, 200}, WithoutUndo);
    auto& material = project.Materials.AddWithoutUndo(std::make_unique<Material>(&project));
    material.Name.Store("Cyclorama");
    material.TextureGenerator.Set(&generator, WithoutUndo);
    // Two more materials share the generator. It must still have a single band, under the name of
    // the material added first.
    for (const char* name : {"Cyclorama left", "Cyclorama right"}) {
        auto& copy = project.Materials.AddWithoutUndo(std::make_unique<Material>(&project));
        copy.Name.Store(name);
        copy.TextureGenerator.Set(&generator, WithoutUndo);
    }

    PatchableRecords records;
    records.Rebuild(&universe);
    std::vector<std::tuple<int, String, std::size_t>> bands;
    for (const PatchableRecord& record : records.GetAll())
        bands.emplace_back(record.StartChannel, record.Name, record.ChannelNames.size());
    EXPECT_THAT(bands, ElementsAre(std::tuple{10, "Smoke", smoke.GetChannelCount()},
                                   std::tuple{50, "Follow", camera.GetChannelCount()},
                                   std::tuple{100, "Screen", player.GetChannelCount()},
                                   std::tuple{200, "Cyclorama", generator.GetChannelCount()}));
    EXPECT_EQ(records.GetAll().back().ChannelNames.front(), generator.GetChannelName(0));
}

// The universe has patch base 3, so contiguous numbering starts at 2 * 512 + 1 = 1025 and ends at
// 3 * 512 = 1536.
struct UniverseCellsTest : Tests::LiveInput, Tests::ProjectTest {
    Universe& universe = Tests::AddUniverse(project, 3);
};

TEST_F(UniverseCellsTest, TextsFollowTheUniversesStyle) {
    EXPECT_EQ(UniversePainter::GetChannelText(universe, 0), "1");
    // A level of zero gives no text at all, so idle channels stay blank. Otherwise the level is a
    // percentage of 255: 128 gives 50.2, shown as 50%.
    EXPECT_EQ(UniversePainter::GetLevelText(universe, 0), "");
    EXPECT_EQ(UniversePainter::GetLevelText(universe, 128), "50%");
    EXPECT_EQ(UniversePainter::GetLevelText(universe, 255), "100%");

    universe.PatchStyle.Set(Universe::PatchStyles::Contiguous, WithoutUndo);
    universe.ShowLevelsInDMX.Set(true, WithoutUndo);
    EXPECT_EQ(UniversePainter::GetChannelText(universe, 0), "1025");
    EXPECT_EQ(UniversePainter::GetLevelText(universe, 128), "128");
    EXPECT_EQ(UniverseRow(universe).PatchBase.GetText(), "1025-1536");
}

TEST_F(UniverseCellsTest, TheExternalUniverseIsAutomaticNoneOrChosen) {
    ExternalUniverseUIProperty cell("", universe, nullptr);
    EXPECT_EQ(cell.GetText(), "(auto)");
    Publish(2);
    Publish(1);
    // Parentheses mark a universe found by the automatic choice. One picked by hand appears
    // without them, as "Live 1" does below.
    EXPECT_EQ(cell.GetText(), "(Live 2)");

    // Values are positions in the list that this call builds, so it must run before the
    // alternatives are read or a value is set. Live universes follow the two fixed entries in
    // numeric order, although 2 was published first.
    cell.UpdateChoices();
    std::vector<String> texts;
    for (const auto& alternative : cell.GetAlternatives())
        texts.push_back(alternative.Text);
    EXPECT_THAT(texts, ElementsAre("(auto)", "(no)", "Live 1", "Live 2"));
    EXPECT_EQ(cell.GetValue(), 0);

    cell.SetValue(2);
    EXPECT_EQ(cell.GetText(), "Live 1");
    EXPECT_EQ(cell.GetValue(), 2);

    Withdraw(1);
    // The chosen universe is no longer in the rebuilt list, so no position fits and the value is
    // -1. The choice itself is kept, and the text says that it is being searched for.
    cell.UpdateChoices();
    EXPECT_EQ(cell.GetText(), "Searching..");
    EXPECT_EQ(cell.GetValue(), -1);

    cell.SetValue(1);
    EXPECT_EQ(cell.GetText(), "");
    EXPECT_EQ(cell.GetValue(), 1);
}

} // namespace
} // namespace UI::Windows
