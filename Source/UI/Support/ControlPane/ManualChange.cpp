/*
 * Gathers levels in a buffer borrowed from the pane, under the write lock, and delivers them in
 * the destructor. The buffer then goes back to the pane for the next change.
 */
#include "UI/Support/ControlPane/ManualChange.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "UI/Support/Coordination/ConsoleLink.h"

namespace UI::Support {

ControlPane::ManualChange::ManualChange(ControlPane& pane)
    : m_pane(pane), m_guard(std::in_place, pane.GetProject()), m_levels(std::move(pane.m_spareLevels)) {
    if (!m_levels)
        m_levels = std::make_unique<Model::Base::UniverseFeedbackBuffer>();
}

ControlPane::ManualChange::~ManualChange() {
    const ConsoleLink* link = m_pane.GetConsoleLink();
    if (link && link->AcceptsFeedback()) {
        // Gives up the lock before sending; the other branch keeps it, as it walks the project's
        // universes.
        m_guard.reset();
        link->SendUniverseFeedback(*m_levels);
    } else {
        WriteToUniverses();
    }
    // The next change takes this buffer over and must find it empty.
    m_levels->Clear();
    m_pane.m_spareLevels = std::move(m_levels);
}

void ControlPane::ManualChange::Set(Model::Base::Fixture& fixture, const Model::RealTime::MechanicalCommand& request,
                                    float value) {
    // Where SetControlValue returns false, the value goes straight to the mechanics.
    if (!fixture.SetControlValue(request, value, m_levels.get()))
        fixture.GetMechanical().ApplyControl(request, value);
}

void ControlPane::ManualChange::WriteToUniverses() const {
    using Model::Base::Universe;
    for (Universe& universe : m_pane.GetProject().Universes) {
        // Linked universes are left as they are, even when levels were collected for them.
        if (!m_levels->HasDmxLevelsOf(&universe) || universe.IsLinked())
            continue;
        universe.EditLiveLevels([&](Universe::Levels& live) {
            m_levels->ForEachDmxLevelOf(&universe, [&](const Model::Base::UniverseFeedbackBuffer::DmxLevel& level) {
                if (level.Channel < live.size())
                    live[level.Channel] = level.Level;
            });
        });
        universe.UpdateLevels();
    }
}

} // namespace UI::Support
