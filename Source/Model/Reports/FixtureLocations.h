#pragma once

#include "Model/Reports/Report.h"
#include "Model/Reports/Tally.h"

namespace Model::Reports {

/// Counts what hangs at each location, which is an object's own location text or the unit text of its truss.
class FixtureLocations final : public Report {
public:
    static constexpr Base::PropertyId IncludeTrussesId = SharedKind + 1;

    explicit FixtureLocations(Base::Project* project) : Report(ReportKinds::FixtureLocations, project, SharedKind) {}

    DocumentProperty<bool> IncludeTrusses{*this, IncludeTrussesId};

    void Update() override;
    bool SupportsFileVersion(const StreamingContext& context) const override;

private:
    struct Location {
        String Name;
        Tally Trusses;
        Tally Fixtures;
        Tally Others;
    };
    class UpdateVisitor;

    void ListFields(Base::StoredFields& fields) override;
    void WriteTables(ReportPage& page) const override;

    std::vector<Location> m_locations;
};

} // namespace Model::Reports
