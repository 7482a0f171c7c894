/*
 * Describes fixtures, symbols and report items as `Tally` rows, and writes such rows as a table of
 * loads. The descriptions hold the weight and rating of a single piece; the multiplication by the
 * count happens when a row is written or totalled. The header, row and summary writers share one
 * layout of five columns, so a change to one must be made in all three.
 */
#include "Model/Reports/ReportTexts.h"

#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/Selecting/LightingFixtureLocator.h"
#include "Model/Plots/PlotSymbol.h"
#include "Services/Translator.h"

namespace Model::Reports {

Tally::Row DescribeFixture(const Base::LightingFixture& fixture) {
    Tally::Row row{fixture.GetTypeName(), String::Empty, {fixture.Weight.Get()}};
    // Further light sources are ignored. Without a source or active optics, the detail stays empty
    // rather than null, so equal fixtures can still share a row in a `Tally`, and the rating stays
    // 0.
    const Base::LightingFixtureLightSource* source = fixture.LightSources.GetAt(0);
    if (const Base::LightingFixtureOptics* optics = source ? source->GetActiveOptics() : nullptr) {
        row.Detail = optics->GetDescription(source->Kind == Base::LightingFixtureLightSource::Kinds::VideoProjector);
        row.Each.Rating = optics->Rating;
    }
    return row;
}

std::vector<String> GetAccessoryNames(const Base::LightingFixture& fixture) {
    std::vector<String> names;
    // The order of this list is the order of the result. The same type in both places is named
    // twice.
    for (const auto type : {fixture.InternalAccessory.Get(), fixture.ExternalAccessory.Get()}) {
        if (type != Base::LightingFixture::AccessoryTypes::None)
            names.push_back(Base::LightingFixture::GetAccessoryTypeName(type));
    }
    return names;
}

std::optional<Tally::Row> DescribeSymbol(const Base::Symbol& symbol) {
    constexpr std::int32_t SmokeMachineType = 22003;
    const std::int32_t type =
        symbol.PlotSymbol.Get() ? symbol.PlotSymbol.Get()->Type : Plots::PlotSymbol::NotFromLibrary;
    if (type != SmokeMachineType && type != Plots::PlotSymbol::RiggingPointType)
        return std::nullopt;
    // Just two types get past the test above, so whatever is not a smoke machine is a rigging
    // point here.
    const String typeText = type == SmokeMachineType ? Translate("EquipmentReport", "OtherSmokeMachine")
                                                     : Translate("EquipmentReport", "OtherRiggingPoint");
    return Tally::Row{typeText, symbol.Name.Get(), {symbol.Weight.Get(), symbol.Rating.Get()}};
}

// An empty `typeText` still replaces the item's own type; only null falls back to it. The
// multiplier becomes the count, so an item of 12.5 kg with multiplier 4 is one row of 4 pieces and
// 50 kg.
Tally::Row DescribeItem(const Base::ReportItem& item, const String& typeText) {
    return {typeText.IsNull() ? item.OtherType.Get() : typeText,
            item.ItemName.Get(),
            {item.Weight.Get(), item.Rating.Get()},
            static_cast<std::uint32_t>(item.Multiplier.Get())};
}

String GetLocation(const Base::Object& object, const Operations::LightingFixtureLocator& locator) {
    // The label wins over the truss, which is looked up only when the label is empty.
    if (!object.LabelText.Get().IsEmpty())
        return object.LabelText.Get();
    const Base::Truss* truss = locator.FindTruss(object);
    return truss ? truss->Unit.Get() : String::Empty;
}

void WriteLoadHeader(ReportPage& page, const String& name, const String& detail) {
    page.WriteRow("header", {{"#", CellAlignment::Center},
                             {name},
                             {detail},
                             {Translate("Common", "Weight"), CellAlignment::Right},
                             {Translate("Common", "Rating"), CellAlignment::Right}});
}

// The figures are those of the whole row: 4 pieces of 20 kg show 80 kg.
void WriteLoadRow(ReportPage& page, const Tally::Row& row) {
    page.WriteRow(
        nullptr,
        {row.GetCountCell(), {row.Name}, {row.Detail}, row.GetLoad().GetWeightCell(), row.GetLoad().GetRatingCell()});
}

void WriteLoadSummary(ReportPage& page, const Load& total) {
    // Three empty cells stand in for count, name and detail, so that the totals fall under their
    // columns.
    page.WriteRow("summary", {Cell(), Cell(), Cell(), total.GetWeightCell(), total.GetRatingCell()});
}

} // namespace Model::Reports
