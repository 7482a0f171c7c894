/*
 * Sends one value of a feature to all cells of a window's fixtures through a table that is kept
 * between writes. `Write` rebuilds the table when the window's revision has moved on, encodes the
 * value once for each group, and then places the levels at each entry's address. Entries that have
 * no group, or whose group yields no encoding, go through `ManualChange::Set` instead.
 */
#include "UI/Support/ControlPane/WriteTable.h"

#include "Model/Base/Fixtures/FixtureController.h"
#include "UI/Support/ControlPane/FixtureWindow.h"
#include "UI/Support/ControlPane/ManualChange.h"

namespace UI::Support {

using Model::Base::Fixture;
using Model::Base::FixtureControllerMode;

ControlPane::WriteTable::WriteTable(Model::Base::FixtureFeature feature, FixtureFeatures::Cells cells)
    : m_feature(feature), m_cells(std::move(cells)) {}

void ControlPane::WriteTable::Write(const FixtureWindow& window, ManualChange& change, float value) {
    // `m_revision` starts empty, and an empty optional equals no number, so the first write always
    // builds.
    if (m_revision != window.GetRevision())
        Build(window);

    // Runs parallel to `m_groups`: the encoding at an index belongs to the group at that index, so
    // a group without one still takes its place.
    m_encodings.clear();
    for (const Group& group : m_groups)
        m_encodings.push_back(group.Mode->EncodeDmxLevels(group.Control.Request, group.Control.ToControlValue(value)));

    for (const Entry& entry : m_entries) {
        // `Elsewhere` must be ruled out first, as it is no valid index.
        if (entry.Group != Entry::Elsewhere && m_encodings[entry.Group])
            change.SetLevels(*entry.Universe, entry.Start, *m_encodings[entry.Group]);
        else
            change.Set(*entry.Fixture, m_feature, entry.Cell, value);
    }
}

void ControlPane::WriteTable::Build(const FixtureWindow& window) {
    m_revision = window.GetRevision();
    m_entries.clear();
    m_groups.clear();
    for (Fixture* fixture : window.GetFixtures()) {
        for (const std::uint16_t cell : m_cells) {
            // Added before a controller is looked for, so that a cell without one, or without a
            // mode or universe, stays in the table and is still written.
            Entry& entry = m_entries.emplace_back(
                Entry{.Fixture = fixture, .Universe = nullptr, .Start = 0, .Cell = cell, .Group = Entry::Elsewhere});
            const auto control = fixture->GetFeatureControl(m_feature, cell);
            const Model::Base::FixtureController* controller =
                control ? fixture->FindControllerFor(control->Request) : nullptr;
            const FixtureControllerMode* mode = controller ? controller->GetActiveMode() : nullptr;
            const auto [universe, start] = controller ? controller->Patch.Get() : Model::Base::PatchAddress{};
            if (!mode || !universe)
                continue;
            entry.Universe = universe;
            entry.Start = start;
            entry.Group = FindGroup(*control, *mode);
        }
    }
}

std::uint32_t ControlPane::WriteTable::FindGroup(const Fixture::FeatureControl& control,
                                                 const FixtureControllerMode& mode) {
    // A window's fixtures share their type, so there are few groups, and most often one for each cell.
    for (std::size_t index = 0; index < m_groups.size(); ++index) {
        const Group& group = m_groups[index];
        // The whole control must match, because it also converts the value. If 200 fixtures in one
        // mode have 3 cells with differing controls, 600 entries share 3 groups.
        if (group.Control == control && (group.Mode == &mode || group.Mode->EncodesLike(mode, control.Request.Code)))
            return static_cast<std::uint32_t>(index);
    }
    m_groups.push_back({control, &mode});
    return static_cast<std::uint32_t>(m_groups.size() - 1);
}

} // namespace UI::Support
