/*
 * Declares a report that holds its table as rows of finished text. Update fills and sorts the
 * rows, and WriteTables prints them later without going back to the fixtures. The sort key and the
 * filter for notes shape the rows during an update, while most of the other settings only choose
 * columns during writing.
 */
#pragma once

#include "Model/Reports/Report.h"

#include <vector>

namespace Model::Reports {

/// Lists every lighting fixture and lighting shape, one row each.
class Fixtures final : public Report {
public:
    /// Any other stored value leaves the rows in the order of the project.
    enum class SortKeys : std::uint32_t { Unit, Channel, Fixture, Patch, Circuit, Location, Purpose };

    enum : Base::PropertyId {
        // The values count up from here, so an identifier inserted in the middle would shift those
        // after it. Report::NotifyChanged recognises settings by their place just above the node
        // kind.
        SortKeyId = SharedKind + 1,
        IncludeOpticsId,
        IncludePurposeId,
        IncludeModeId,
        IncludeLocationId,
        IncludeFocusId,
        IncludeFiltersGobosId,
        IncludeAccessoriesId,
        IncludeNotesId,
        WithNotesOnlyId
    };

    explicit Fixtures(Base::Project* project) : Report(ReportKinds::Fixtures, project, SharedKind) {}

    DocumentProperty<SortKeys> SortKey{*this, SortKeyId};
    DocumentProperty<bool> IncludeOptics{*this, IncludeOpticsId};
    DocumentProperty<bool> IncludePurpose{*this, IncludePurposeId, true};
    DocumentProperty<bool> IncludeMode{*this, IncludeModeId};
    DocumentProperty<bool> IncludeLocation{*this, IncludeLocationId, true};
    DocumentProperty<bool> IncludeFocus{*this, IncludeFocusId};
    DocumentProperty<bool> IncludeFiltersGobos{*this, IncludeFiltersGobosId, true};
    DocumentProperty<bool> IncludeAccessories{*this, IncludeAccessoriesId, true};
    DocumentProperty<bool> IncludeNotes{*this, IncludeNotesId}; ///< On a line under their fixtures.
    DocumentProperty<bool> WithNotesOnly{*this, WithNotesOnlyId};

    void Update() override;

private:
    struct Row {
        // Kept beside the text so that channels sort as numbers.
        std::int32_t ChannelNumber;
        String Channel, Unit, Type, Circuit, Purpose, Patch, Mode, Note;
        // Only a lighting fixture has these.
        String Optics{}, Location{}, Focus{}, FiltersGobos{}, Accessories{};
    };
    struct Column {
        String Title;
        // Lets one loop write any column, provided that its value is a String.
        String Row::*Text;
    };

    void ListFields(Base::StoredFields& fields) override;
    void WriteTables(ReportPage& page) const override;

    std::vector<Column> GetColumns() const;
    static bool Precedes(const Row& a, const Row& b, SortKeys key);

    // The result of the last update, in sorted order.
    std::vector<Row> m_rows;
};

} // namespace Model::Reports
