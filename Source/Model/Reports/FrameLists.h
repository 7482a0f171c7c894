#pragma once

#include "Model/Reports/Report.h"

#include <vector>

namespace Model::Reports {

/// Lists the frames of every wheel whose content is no longer the library's.
class FrameLists final : public Report {
public:
    explicit FrameLists(Base::Project* project) : Report(ReportKinds::FrameLists, project, SharedKind) {}

    void Update() override;

private:
    struct Row {
        String SortName;
        String DisplayName;
        std::vector<String> FrameTexts;
        std::uint32_t WheelCount = 0;
    };

    void WriteTables(ReportPage& page) const override;

    Row Describe(const Base::FrameList& frames) const;

    std::vector<Row> m_rows;
};

} // namespace Model::Reports
