/*
 * Groups trusses, lighting fixtures, symbols and report items by location and writes a table for
 * each location found. During an update the visitor finds the location text of an object, looks up
 * or creates the matching entry and adds a row to one of its three tallies. Sorting has to wait
 * until the visit is over, because the visitor finds entries by their position. WriteTables then
 * joins the three tallies under a common header and total.
 */
#include "Model/Reports/FixtureLocations.h"

#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/Selecting/LightingFixtureLocator.h"
#include "Model/Reports/ReportTexts.h"
#include "Services/Translator.h"

#include <unordered_map>

namespace Model::Reports {
namespace {

// Natural order compares runs of digits as numbers, so "Bar 2" comes before "Bar 10".
bool PrecedesNaturally(const String& a, const String& b) {
    return String::CompareNatural(a, b) < 0;
}

bool RowPrecedes(const Tally::Row& a, const Tally::Row& b) {
    const int byName = String::CompareNatural(a.Name, b.Name);
    return byName != 0 ? byName < 0 : PrecedesNaturally(a.Detail, b.Detail);
}

} // namespace

class FixtureLocations::UpdateVisitor final : public Base::ProjectVisitor {
public:
    explicit UpdateVisitor(FixtureLocations& report)
        : m_report(report), m_locator(Operations::LightingFixtureLocator::Create(*report.GetProject())) {}

    using ProjectVisitor::Visit;
    bool VisitsFixtureFrames() const override { return false; }
    bool VisitsObjectMaterials() const override { return false; }

    void Visit(Base::LightingFixture& fixture) override { Add(fixture, &Location::Fixtures, DescribeFixture(fixture)); }

    // A truss is filed under its own unit text, and one without a unit is left out. The switch
    // affects only the truss itself; what hangs from it is still added by the other overloads.
    void Visit(Base::Truss& truss) override {
        if (m_report.IncludeTrusses.Get() && m_report.Covers(truss) && !truss.Unit.Get().IsEmpty())
            FindOrAddLocation(truss.Unit.Get())
                .Trusses.Add({truss.GetDescription(), String::Empty, {truss.Weight.Get()}});
    }

    void Visit(Base::Symbol& symbol) override {
        if (const auto row = DescribeSymbol(symbol))
            Add(symbol, &Location::Others, *row);
    }

    // Even an item that stands for a truss goes to the others, so the switch for trusses does not
    // hide it.
    void Visit(Base::ReportItem& item) override {
        const bool isTruss = item.Section.Get() == Base::ReportItem::Sections::Trusses;
        Add(item, &Location::Others, DescribeItem(item, isTruss ? Translate("Report", "Truss") : nullptr));
    }

private:
    // The member pointer names the tally within whichever location is found. Objects without a
    // location text are dropped.
    void Add(const Base::Object& object, Tally Location::*tally, const Tally::Row& row) {
        if (!m_report.Covers(object))
            return;
        if (const String name = GetLocation(object, *m_locator); !name.IsEmpty())
            (FindOrAddLocation(name).*tally).Add(row);
    }

    // The current size is the position that a new entry will get: with two locations present, a
    // third name is stored with 2. A known name keeps its old position. The returned reference
    // holds only until another location is added, as the vector may then move its elements.
    Location& FindOrAddLocation(const String& name) {
        const auto [place, isNew] = m_places.try_emplace(name, m_report.m_locations.size());
        if (isNew)
            m_report.m_locations.emplace_back().Name = name;
        return m_report.m_locations[place->second];
    }

    FixtureLocations& m_report;
    Ref<Operations::LightingFixtureLocator> m_locator;
    // Holds positions instead of pointers, which growth of the vector would break. They are valid
    // until the locations are sorted.
    std::unordered_map<String, std::size_t> m_places;
};

// For an older version Report::WriteStream leaves the whole report out.
bool FixtureLocations::SupportsFileVersion(const StreamingContext& context) const {
    constexpr FileVersion FirstWithLocationsReport = 240000001;
    return context.Version() >= FirstWithLocationsReport;
}

void FixtureLocations::ListFields(Base::StoredFields& fields) {
    fields.Add(Base::StoredFields::NoKey, IncludeTrusses);
}

void FixtureLocations::Update() {
    m_locations.clear();
    UpdateVisitor visitor(*this);
    GetProject()->Accept(visitor);
    std::ranges::stable_sort(m_locations, PrecedesNaturally, &Location::Name);
    for (Location& location : m_locations) {
        for (Tally* tally : {&location.Trusses, &location.Fixtures, &location.Others})
            tally->Sort(RowPrecedes);
    }
}

void FixtureLocations::WriteTables(ReportPage& page) const {
    for (const Location& location : m_locations) {
        page.BeginTable(location.Fixtures.GetRows().size(), location.Name, 7);
        WriteLoadHeader(page, Translate("Common", "Name"), Translate("Report", "Optics"));
        for (const Tally::Row& row : location.Trusses.GetRows())
            page.WriteRow(nullptr, {row.GetCountCell(), {row.Name}, Cell(), row.GetLoad().GetWeightCell(), Cell()});
        for (const Tally::Row& row : location.Fixtures.GetRows())
            WriteLoadRow(page, row);
        // Others have no optics, so the name and the detail share the first text column. The load
        // of one piece and the count are carried over unchanged.
        for (const Tally::Row& row : location.Others.GetRows())
            WriteLoadRow(page, {row.Name + " " + row.Detail, String::Empty, row.Each, row.Count});

        // Adds up all three tallies, so the weight of the trusses is included when they are
        // listed.
        Load total;
        for (const Tally* tally : {&location.Trusses, &location.Fixtures, &location.Others})
            total += tally->GetTotal();
        WriteLoadSummary(page, total);
        page.EndTable();
    }
}

} // namespace Model::Reports
