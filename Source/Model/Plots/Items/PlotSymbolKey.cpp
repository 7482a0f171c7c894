/*
 * Builds the rows of a plot's symbol key from the project's fixtures and works out the label of
 * each. Refresh sends a visitor through the project that groups fixtures by symbol and layer
 * colours, sorts the groups by size, turns them into rows with MakeRow and puts these in place of
 * the stored ones. The new rows must be complete before the old ones go, because MakeRow searches
 * the old ones for settings to carry over. Setting the layer set starts a refresh, and edits to a
 * row are passed on as a change in the key's appearance.
 */
#include "Model/Plots/Items/PlotSymbolKey.h"

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"

#include <algorithm>
#include <map>
#include <set>

namespace Model::Plots {
namespace {

/// Fixtures that have the same of these share a row.
struct RowIdentity {
    Uuid Symbol;
    std::uint32_t Outline;
    std::uint32_t Solid;

    // The collector's map needs this order, and MakeRow needs the equality that a defaulted
    // comparison brings with it.
    auto operator<=>(const RowIdentity&) const = default;
};

struct SymbolRefreshData {
    Ref<PlotSymbol> Symbol;
    RowIdentity Identity;
    // A set sorts the names and drops repeats, so the joined text does not depend on the order of
    // the walk and can be compared with a stored one. Fixtures named Wash, Spot and Spot give
    // "Spot, Wash" with a Count of 3.
    std::set<String> Names{};
    std::int32_t Count = 0;

    String JoinNames() const { return String::Join(", ", std::vector<String>(Names.begin(), Names.end())); }
};

class SymbolRefreshRawDataCollector final : public Base::ProjectVisitor {
public:
    explicit SymbolRefreshRawDataCollector(const Base::FilterSet* layerSet) : m_layerSet(layerSet) {}

    /// In the order in which the walk met them.
    std::vector<SymbolRefreshData> Rows;

    using ProjectVisitor::Visit;
    void Visit(Base::Fixture& fixture) override {
        const Ref<PlotSymbol>& symbol = fixture.PlotSymbol.Get();
        if (!symbol || (m_layerSet && !fixture.IsIncludedBy(*m_layerSet)))
            return;
        // A fixture without a layer counts as black and white, so it joins the row of fixtures
        // with the same symbol whose layer has just these colours.
        const Color outline = fixture.Layer ? fixture.Layer->PaperColor.Get() : Color(0, 0, 0);
        const Color solid = fixture.Layer ? fixture.Layer->PaperSolidColor.Get() : Color(255, 255, 255);
        const RowIdentity identity{symbol->LibraryIdentifier, outline.ToArgb(), solid.ToArgb()};

        // The map holds indexes into Rows, which stay right when the vector grows and moves its
        // elements.
        const auto [place, isNew] = m_places.try_emplace(identity, Rows.size());
        if (isNew)
            Rows.push_back({symbol, identity});
        Rows[place->second].Names.insert(String::Empty + fixture.Name.Get());
        ++Rows[place->second].Count;
    }

private:
    const Base::FilterSet* m_layerSet;
    std::map<RowIdentity, std::size_t> m_places;
};

using KeyRow = PlotSymbolKey::SymbolConfiguration;

std::unique_ptr<KeyRow> MakeRow(const PlotSymbolKey& key, const SymbolRefreshData& data) {
    const String names = data.JoinNames();
    // The names are part of the match: once a fixture is renamed, its row may find no predecessor,
    // and its custom text then starts again as the list of names.
    const KeyRow* before = key.Configurations.Find([&](const KeyRow& row) {
        return row.Symbol && !row.NamesText.Get().NotEquals(names) &&
               RowIdentity{row.Symbol->LibraryIdentifier, row.OutlineColor.Get().ToArgb(),
                           row.SolidColor.Get().ToArgb()} == data.Identity;
    });

    auto row = std::make_unique<KeyRow>(key.GetProject(), data.Symbol);
    row->OutlineColor.Store(Color::FromArgb(data.Identity.Outline));
    row->SolidColor.Store(Color::FromArgb(data.Identity.Solid));
    row->Count.Store(data.Count);
    row->NamesText.Store(names);
    row->CustomText.Store(before ? before->CustomText.Get() : names);
    if (before)
        row->DisplayOption.Store(before->DisplayOption.Get());
    return row;
}

} // namespace

PlotSymbolKey::SymbolConfiguration::SymbolConfiguration(Base::Project* project, const SymbolConfiguration& source)
    : SymbolConfiguration(project, source.Symbol) {
    OutlineColor.Store(source.OutlineColor.Get());
    SolidColor.Store(source.SolidColor.Get());
    DisplayOption.Store(source.DisplayOption.Get());
    Count.Store(source.Count.Get());
    NamesText.Store(source.NamesText.Get());
    CustomText.Store(source.CustomText.Get());
}

String PlotSymbolKey::SymbolConfiguration::GetLabelText() const {
    const auto withCount = [&](const String& text) {
        return text + Format(" ({0})", static_cast<std::uint32_t>(Count.Get()));
    };
    switch (DisplayOption.Get()) {
    case SymbolDisplayOption::FixtureNamesWithCount: return withCount(NamesText.Get());
    case SymbolDisplayOption::FixtureNames: return NamesText.Get();
    case SymbolDisplayOption::CustomText: return CustomText.Get();
    case SymbolDisplayOption::CustomTextWithCount: return withCount(CustomText.Get());
    default: return String::Empty;
    }
}

void PlotSymbolKey::Refresh(bool undoable) {
    const Base::WriteGuard guard(GetDocument());
    SymbolRefreshRawDataCollector collector(LayerSet.Get());
    GetProject()->Accept(collector);
    // Being stable, the sort leaves groups of equal size in the order of the walk.
    std::ranges::stable_sort(collector.Rows, std::greater(), &SymbolRefreshData::Count);

    std::vector<std::unique_ptr<KeyRow>> rows;
    for (const SymbolRefreshData& data : collector.Rows)
        rows.push_back(MakeRow(*this, data));
    for (KeyRow& row : Configurations) {
        if (undoable)
            Configurations.Remove(row);
        else
            Configurations.RemoveWithoutUndo(row);
    }
    for (auto& row : rows)
        Configurations.Add(std::move(row), undoable);
}

void PlotSymbolKey::NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) {
    // A refresh records its own removals and additions for undo, so a change that comes from undo
    // must not start another. A key that is not attached keeps the rows it was given, as while
    // loading.
    if (IsAttached() && id == LayerSetId && !flags.FromUndo)
        Refresh(Base::WithUndo);
    PlotItem::NotifyChanged(id, flags);
}

void PlotSymbolKey::OnNodeChanged(Base::DocumentNode& node, Base::PropertyId id, Base::ChangeFlags flags) {
    PlotItem::OnNodeChanged(node, id, flags);
    // The range test relies on the order of the row's property ids, from OutlineColorId to
    // CustomTextId; an id added after the last one would not be covered.
    if (IsAttached() && id >= KeyRow::OutlineColorId && id <= KeyRow::CustomTextId && id != KeyRow::CountId)
        NotifyChanged(AppearanceChangedId, flags);
}

} // namespace Model::Plots
