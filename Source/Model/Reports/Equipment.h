#pragma once

#include "Model/Reports/Report.h"
#include "Model/Reports/Tally.h"

namespace Model::Reports {

/// Counts the fixtures, filters, gobos, accessories, trusses and other equipment, in a section each.
class Equipment final : public Report {
public:
    static constexpr Base::NodeKind Kind = 0x320000;
    enum : Base::PropertyId {
        IncludeFixturesId = Kind + 1,
        FixturesTextId,
        IncludeFiltersId,
        FiltersTextId,
        IncludeGobosId,
        GobosTextId,
        IncludeAccessoriesId,
        AccessoriesTextId,
        IncludeTrussesId,
        TrussesTextId,
        IncludeOthersId,
        OthersTextId = Kind + 13
    };

    explicit Equipment(Base::Project* project) : Report(ReportKinds::Equipment, project, Kind) {}

    // Each section has a switch and a footer.
    DocumentProperty<bool> IncludeFixtures{*this, IncludeFixturesId, true};
    DocumentProperty<String> FixturesText{*this, FixturesTextId};
    DocumentProperty<bool> IncludeFilters{*this, IncludeFiltersId, true};
    DocumentProperty<String> FiltersText{*this, FiltersTextId};
    DocumentProperty<bool> IncludeGobos{*this, IncludeGobosId, true};
    DocumentProperty<String> GobosText{*this, GobosTextId};
    DocumentProperty<bool> IncludeAccessories{*this, IncludeAccessoriesId, true};
    DocumentProperty<String> AccessoriesText{*this, AccessoriesTextId};
    DocumentProperty<bool> IncludeTrusses{*this, IncludeTrussesId, true};
    DocumentProperty<String> TrussesText{*this, TrussesTextId};
    DocumentProperty<bool> IncludeOthers{*this, IncludeOthersId, true};
    DocumentProperty<String> OthersText{*this, OthersTextId};

    void Update() override;

private:
    class UpdateVisitor;

    void ListFields(Base::StoredFields& fields) override;
    void WriteTables(ReportPage& page) const override;

    Tally m_fixtures; ///< The type and the optics.
    // The item and the type of the fixture that has it.
    Tally m_filters{Tally::Matches::Texts};
    Tally m_gobos{Tally::Matches::Texts};
    Tally m_accessories{Tally::Matches::Texts};
    Tally m_trusses{Tally::Matches::Name}; ///< The description, and the designation that they are sorted by.
    Tally m_others{Tally::Matches::Texts}; ///< The type and the name.
};

} // namespace Model::Reports
