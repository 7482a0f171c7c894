/*
 * Checks how a library entry loads the file behind it, how the table finds entries by text,
 * identifier or symbol number, and how plot symbols reach the table through the services. Entries
 * added through the fixture share one file in a temporary folder, so a test writes that file first
 * and then asks for a load.
 */
#include "Library/Table.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Services.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/OutsideTools.h"

namespace Library {

using Kinds = TableEntry::Kinds;

class TableTest : public testing::Test {
protected:
    // Replaces the folder and file name of the description. Tests compare addresses after further
    // additions, so the returned reference has to stay valid while the table grows.
    const TableEntry& Add(EntryDescription description) {
        description.Folder = String::FromUtf8(m_folder.Path().string());
        description.FileName = "Entry";
        return table.Add(description);
    }

    void Write(Core::IO::ByteSpan bytes) { Tests::WriteFile(m_folder.Path() / "Entry", bytes); }

    Table table;

private:
    Tests::TemporaryFolder m_folder;
};

TEST_F(TableTest, AnEntryTriesItsFileUntilItHasLoadedItOnce) {
    Model::Base::WaterJetFixture jet(nullptr);
    jet.Name.Store("Jet");
    const auto payload = Tests::StreamOf(jet);
    // The stated length includes its own four bytes and the four of the version, hence size + 8
    // for a whole payload.
    const auto file = [&](std::size_t payloadSize, std::size_t statedLength) {
        return Tests::ByteBuilder()
            .U32(statedLength)
            .I32(Tests::LatestVersion)
            .Raw(std::span(payload).first(payloadSize));
    };
    const std::size_t size = payload.size();
    EXPECT_EQ(TableEntry::Encode(jet), file(size, size + 8).Bytes());

    const TableEntry& entry = Add({});
    EXPECT_FALSE(entry.LoadSelectable()) << "no file";
    Write(file(size, size + 9));
    EXPECT_FALSE(entry.LoadSelectable()) << "the wrong length";
    // Stated length and file agree here (size - 1 + 8), so only reading the payload can reveal the
    // missing byte.
    Write(file(size - 1, size + 7));
    EXPECT_FALSE(entry.LoadSelectable()) << "a short payload";

    Write(file(size, size + 8));
    // A request for the wrong kind fails without spoiling the later load as a fixture.
    EXPECT_FALSE(entry.LoadPlotSymbol());
    const Model::Base::Selectable* loaded = entry.LoadSelectable();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Model::Base::Fixture::From(*loaded)->Name.Get(), "Jet");
    // This file could not be loaded, so an equal pointer proves that the first result was kept.
    Write(file(0, 0));
    EXPECT_EQ(entry.LoadSelectable(), loaded);
}

TEST_F(TableTest, FindsFixturesByTheirTextsAndTheirLatestRevision) {
    const Uuid spot = Uuid::Create();
    // Has matching texts and the highest revision; only its kind keeps it out of both searches.
    Add({.Kind = Kinds::PlotSymbol, .LibraryIdentifier = spot, .Revision = 9, .Make = "Generic", .Name = "Spot"});
    const TableEntry& first = Add({.LibraryIdentifier = spot, .Revision = 1, .Make = "Generic", .Name = "Spot"});
    const TableEntry& latest = Add({.LibraryIdentifier = spot, .Revision = 2, .Make = "Generic", .Name = "Spot"});
    // Ties with the latest revision, and the earlier entry must win.
    Add({.LibraryIdentifier = spot, .Revision = 2});

    EXPECT_EQ(table.FindFixtureType("Generic", "Spot"), &first);
    EXPECT_EQ(table.FindFixtureType("Generic", "Wash"), nullptr);
    EXPECT_EQ(table.FindFixtureType({}, {}), nullptr);
    EXPECT_EQ(table.FindLatestRevision(spot), &latest);
    EXPECT_EQ(table.FindLatestRevision(Uuid::Create()), nullptr);
}

TEST_F(TableTest, GivesPlotSymbolsByTheirPresentAndFormerNumbers) {
    using Model::Plots::PlotSymbol;
    Write(TableEntry::Encode(PlotSymbol(4500, "Top hat")));
    // Carries the same number but is no plot symbol, so the lookup has to pass over it.
    Add({.SymbolType = 4500});
    Add({.Kind = Kinds::PlotSymbol, .SymbolType = 4500});
    EXPECT_FALSE(PlotSymbol::FromLibrary(4500));

    const Model::ServicesScope services({.LibraryTable = &table});
    const auto symbol = PlotSymbol::FromLibrary(4500);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->Name, "Top hat");
    EXPECT_EQ(PlotSymbol::FromLibrary(21003), symbol);
    EXPECT_FALSE(PlotSymbol::FromLibrary(22001));
}

} // namespace Library
