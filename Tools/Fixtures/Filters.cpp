/*
 * Makes the swatch book's filters: CreateFilter looks up a table row by its enumerator and copies
 * the name, colour and frost into a new Filter. The enumerator's number serves both as the printed
 * code and as the seed of the library identifier.
 */
#include "Tools/Fixtures/Filters.h"

#include <algorithm>
#include <cassert>

namespace Tools::Fixtures {

using namespace Model::Base;
using namespace Vocabulary;

namespace {

// Goes into the identifier of each filter, so a new value here would give them all new identities.
constexpr Uuid FilterNamespace = Uuid::FromLiteral("1d7b39c0-5e82-4a6f-b4d1-83f60a2c97e4");

struct Swatch {
    Filters Filter;
    const char* Name;
    Core::Types::XyyColor Daylight; ///< What comes through from 6504 K.
    float Frost = 0;
};

// Rows are found by enumerator, not by position, so their order is free, but each member of
// Filters needs a row.
constexpr Swatch Swatches[] = {
    {Filters::Red, "Red", {0.675f, 0.315f, 0.13f}},
    {Filters::Orange, "Orange", {0.590f, 0.402f, 0.34f}},
    {Filters::Amber, "Amber", {0.520f, 0.445f, 0.55f}},
    {Filters::Straw, "Straw", {0.352f, 0.362f, 0.84f}},
    {Filters::Yellow, "Yellow", {0.462f, 0.518f, 0.80f}},
    {Filters::Green, "Green", {0.215f, 0.680f, 0.28f}},
    {Filters::Lagoon, "Lagoon", {0.160f, 0.300f, 0.33f}},
    {Filters::SkyBlue, "Sky blue", {0.170f, 0.185f, 0.22f}},
    {Filters::DeepBlue, "Deep blue", {0.145f, 0.060f, 0.055f}},
    {Filters::Lavender, "Lavender", {0.275f, 0.225f, 0.36f}},
    {Filters::Magenta, "Magenta", {0.420f, 0.180f, 0.20f}},
    {Filters::Pink, "Pink", {0.380f, 0.280f, 0.50f}},
    {Filters::TungstenToDaylight, "Tungsten to daylight", {0.235f, 0.238f, 0.36f}},
    {Filters::DaylightToTungsten, "Daylight to tungsten", {0.423f, 0.399f, 0.58f}},
    {Filters::Frost, "Frost", {0.3127f, 0.3290f, 0.88f}, 0.35f},
};

} // namespace

std::unique_ptr<Filter> CreateFilter(Project* project, Filters which) {
    constexpr std::uint32_t SchemeWithXyyColor = 2;
    const auto swatch = std::ranges::find(Swatches, which, &Swatch::Filter);
    assert(swatch != std::end(Swatches));
    const auto code = static_cast<std::uint32_t>(which);

    auto filter = std::make_unique<Filter>(project);
    // The same code gives the same identifier on every call. Renumbering an enumerator therefore
    // makes a different library item.
    filter->LibraryIdentifier = Uuid::CreateNameBased(FilterNamespace, code);
    filter->LibraryRevision = 1;
    filter->LibrarySchemeRevision = SchemeWithXyyColor;
    filter->Make.Store("Generic");
    // Amber, which is 22, becomes "F22".
    filter->Code.Store(Format("F{0}", code));
    filter->Name.Store(swatch->Name);
    filter->SetColor(FilterColor(swatch->Daylight));
    // Equal values spread the beam alike in both directions.
    filter->HorizontalFrost.Store(swatch->Frost);
    filter->VerticalFrost.Store(swatch->Frost);
    return filter;
}

} // namespace Tools::Fixtures
