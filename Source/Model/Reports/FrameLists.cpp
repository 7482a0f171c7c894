/*
 * Writes a table for each changed frame list that is in use on a covered lighting fixture. Update
 * walks the wheels, describes a list when it first meets its identifier and counts the wheels that
 * share it. WriteTables prints the numbered frames with that count in the footer.
 */
#include "Model/Reports/FrameLists.h"

#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Fixtures/Gobo.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Operations/Walks.h"
#include "Model/Reports/ReportPage.h"
#include "Services/Translator.h"

#include <algorithm>
#include <unordered_map>

namespace Model::Reports {

// The wheel's own list gives the sort name and the frames. The shown name comes from the project's
// list with the same identifier, or from the wheel's list if there is none.
FrameLists::Row FrameLists::Describe(const Base::FrameList& frames) const {
    const Base::FrameList* listed = GetProject()->FrameLists.FindByIdentifier(frames.GetIdentifier());
    Row row{frames.Name.Get(), (listed ? *listed : frames).Name.Get(), {}};
    for (const Base::FrameList::Frame& frame : frames.Frames) {
        // An empty frame gets a text too, so that the printed numbers agree with the positions of
        // the frames.
        if (frame.Filter)
            row.FrameTexts.push_back(frame.Filter->GetFullName());
        else
            row.FrameTexts.push_back(frame.Gobo ? frame.Gobo->GetFullName() : Translate("Property", "NoValue"));
    }
    return row;
}

void FrameLists::Update() {
    m_rows.clear();
    std::unordered_map<Uuid, std::size_t> places;
    Operations::ForEach<Base::LightingFixture>(
        *GetProject(), Operations::FilterModes::All, [&](const Base::LightingFixture& fixture) {
            for (const Base::LightingFixtureWheel& wheel : fixture.Wheels) {
                const Base::FrameList* frames = wheel.FrameList.Get();
                // A list that still has its original identifier is unchanged and is left out.
                if (!frames || frames->GetIdentifier() == frames->OriginalIdentifier || !Covers(fixture))
                    continue;
                // The first wheel creates the row with a count of 0 and is then counted like the
                // rest, so three wheels that share a list give one row with a count of 3.
                const auto [place, isNew] = places.try_emplace(frames->GetIdentifier(), m_rows.size());
                if (isNew)
                    m_rows.push_back(Describe(*frames));
                ++m_rows[place->second].WheelCount;
            }
        });
    // Has to follow the walk, because the stored positions no longer fit afterwards.
    std::ranges::stable_sort(m_rows, {}, &Row::SortName);
}

void FrameLists::WriteTables(ReportPage& page) const {
    constexpr int ColumnCount = 2;
    for (const Row& row : m_rows) {
        page.BeginTable(row.FrameTexts.size(), row.DisplayName, ColumnCount);
        page.WriteRow("header", {{Translate("FrameListsReport", "Frame")}, {Translate("FrameListsReport", "Content")}});
        for (std::size_t number = 0; const String& text : row.FrameTexts)
            page.WriteRow(nullptr, {{String::FromUInt(++number)}, {text}});
        page.WriteRow("footer",
                      {{.Text = Format(Translate("FrameListsReport", "Usage"), row.WheelCount), .Span = ColumnCount}});
        page.EndTable();
    }
}

} // namespace Model::Reports
