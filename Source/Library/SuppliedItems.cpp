/*
 * Builds the library entries of the supplied items from two constant tables that pair each
 * enumerator with its name. The lists come from the tables' keys, and Describe looks up the name
 * and derives the file name and identifier from it and the number. AddSuppliedItems joins the two,
 * adds the folder and fills the table.
 */
#include "Library/SuppliedItems.h"

#include "Core/IO/Paths.h"
#include "Library/Table.h"

#include <algorithm>
#include <cassert>
#include <ranges>

namespace Library {

namespace {

// Together with an item's number, the namespace determines its identifier, so a change here would
// change the identifiers of all supplied fixtures. The separate namespace for symbols keeps a
// fixture and a symbol apart even if their numbers were equal.
constexpr Uuid SuppliedFixtureNamespace = Uuid::FromLiteral("6f1c52a4-93de-4b07-8a35-d2c07e4b19f6");
constexpr Uuid SuppliedSymbolNamespace = Uuid::FromLiteral("b84e0d71-2a6c-4f93-9c18-57e3a90cd2b5");

// The row order is the order of the list and of the entries in the table. A name is also the stem
// of the file name, so renaming a row makes the entry look for another file.
constexpr std::pair<SuppliedFixtures, const char*> FixtureNames[] = {
    {SuppliedFixtures::MovingSpot, "Moving Spot"},
    {SuppliedFixtures::MovingWash, "Moving Wash"},
    {SuppliedFixtures::MovingHead, "Moving Head"},
    {SuppliedFixtures::Fresnel, "Fresnel"},
    {SuppliedFixtures::Profile, "Profile"},
    {SuppliedFixtures::LedBar, "LED Bar"},
    {SuppliedFixtures::Strobe, "Strobe"},
    {SuppliedFixtures::Scanner, "Scanner"},
    {SuppliedFixtures::Projector, "Projector"},
    {SuppliedFixtures::Laser, "Laser"},
    {SuppliedFixtures::Scroller, "Scroller"},
    {SuppliedFixtures::MovingYoke, "Moving Yoke"},
    {SuppliedFixtures::Bulb, "Bulb"},
};

// Some of these names differ from the fixtures' only in case, as in "Moving spot" and "Moving
// Spot"; the file extension differs as well.
constexpr std::pair<SuppliedSymbols, const char*> SymbolNames[] = {
    {SuppliedSymbols::Fresnel, "Fresnel"},
    {SuppliedSymbols::MovingSpot, "Moving spot"},
    {SuppliedSymbols::MovingWash, "Moving wash"},
    {SuppliedSymbols::Projector, "Projector"},
    {SuppliedSymbols::Strobe, "Strobe"},
    {SuppliedSymbols::Barndoors, "Barndoors"},
    {SuppliedSymbols::TopHat, "Tophat"},
    {SuppliedSymbols::HalfHat, "Halfhat"},
    {SuppliedSymbols::ColorExtender, "Color extender"},
    {SuppliedSymbols::SoftBox, "Soft box"},
    {SuppliedSymbols::Gitter, "Gitter"},
    {SuppliedSymbols::Profile, "Profile"},
    {SuppliedSymbols::LedBar, "LED bar"},
    {SuppliedSymbols::Scanner, "Scanner"},
    {SuppliedSymbols::Laser, "Laser"},
    {SuppliedSymbols::Scroller, "Scroller"},
    {SuppliedSymbols::MovingYoke, "Moving yoke"},
    {SuppliedSymbols::Bulb, "Bulb"},
};

// Taking the array by reference lets the compiler deduce its length, so a new row needs no count
// to be updated.
template <typename Item, std::size_t Count>
std::vector<Item> ListItems(const std::pair<Item, const char*> (&names)[Count]) {
    const auto items = std::views::keys(names);
    return {items.begin(), items.end()};
}

// The item must have a row; the assertion checks this only in builds that keep assertions. A new
// enumerator therefore needs a row in its table.
template <typename Item, std::size_t Count>
String FindName(const std::pair<Item, const char*> (&names)[Count], Item item) {
    const auto row = std::ranges::find(names, item, &std::pair<Item, const char*>::first);
    assert(row != std::end(names));
    return row->second;
}

} // namespace

std::vector<SuppliedFixtures> ListSuppliedFixtures() {
    return ListItems(FixtureNames);
}

std::vector<SuppliedSymbols> ListSuppliedSymbols() {
    return ListItems(SymbolNames);
}

EntryDescription Describe(SuppliedFixtures fixture) {
    EntryDescription entry;
    entry.Kind = EntryDescription::Kinds::Selectable;
    entry.Make = "Generic";
    entry.Name = FindName(FixtureNames, fixture);
    // The fixture MovingSpot gets the file name "Moving Spot.fixture".
    entry.FileName = Format("{0}.fixture", entry.Name);
    entry.LibraryIdentifier = Uuid::CreateNameBased(SuppliedFixtureNamespace, static_cast<std::uint32_t>(fixture));
    entry.Revision = 1;
    return entry;
}

EntryDescription Describe(SuppliedSymbols symbol) {
    EntryDescription entry;
    entry.Kind = EntryDescription::Kinds::PlotSymbol;
    entry.Name = FindName(SymbolNames, symbol);
    entry.FileName = Format("{0}.symbol", entry.Name);
    entry.LibraryIdentifier = Uuid::CreateNameBased(SuppliedSymbolNamespace, static_cast<std::uint32_t>(symbol));
    // This is the number that Table::FindPlotSymbol compares, so the enumerator's value is what a
    // search must ask for.
    entry.SymbolType = static_cast<std::int32_t>(symbol);
    return entry;
}

void AddSuppliedItems(Table& table, const String& programFolder) {
    // Takes the entry by value so that the folder can be set before the table makes its own entry
    // from it. Nothing checks for duplicates, so a second call on the same table would add each
    // item again.
    const auto add = [&](EntryDescription entry) {
        entry.Folder = Core::IO::CombinePath(programFolder, SuppliedFolderName);
        table.Add(entry);
    };
    for (const SuppliedFixtures fixture : ListSuppliedFixtures())
        add(Describe(fixture));
    for (const SuppliedSymbols symbol : ListSuppliedSymbols())
        add(Describe(symbol));
}

} // namespace Library
