#include "UI/Support/ControlPane/ManualChange.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "UI/Support/Coordination/ConsoleLink.h"

namespace UI::Support {

ControlPane::ManualChange::ManualChange(ControlPane& pane) : m_pane(pane), m_guard(std::in_place, pane.GetProject()) {}

ControlPane::ManualChange::~ManualChange() {
    const ConsoleLink* link = m_pane.GetConsoleLink();
    if (link && link->AcceptsFeedback()) {
        m_guard.reset();
        link->SendUniverseFeedback(m_levels);
    } else {
        WriteToUniverses();
    }
}

void ControlPane::ManualChange::Set(Model::Base::Fixture& fixture, const Model::RealTime::MechanicalCommand& request,
                                    float value) {
    if (!fixture.SetControlValue(request, value, &m_levels))
        fixture.GetMechanical().ApplyControl(request, value);
}

void ControlPane::ManualChange::SetLevels(const Model::Base::Universe& universe, std::uint16_t start,
                                          const Model::Base::FixtureControllerMode::DmxWrite& write) {
    for (std::size_t index = 0; index < write.Count; ++index) {
        // As the controller itself would, this leaves out a channel past the universe's end.
        const std::size_t channel = start + write.Offsets[index];
        if (channel < Model::Base::Universe::ChannelCount)
            m_levels.SetDmxLevel(&universe, static_cast<std::uint16_t>(channel), write.Levels[index]);
    }
}

void ControlPane::ManualChange::WriteToUniverses() const {
    using Model::Base::Universe;
    for (Universe& universe : m_pane.GetProject().Universes) {
        if (!m_levels.HasDmxLevelsOf(&universe) || universe.IsLinked())
            continue;
        universe.EditLiveLevels([&](Universe::Levels& live) {
            m_levels.ForEachDmxLevelOf(&universe, [&](const Model::Base::UniverseFeedbackBuffer::DmxLevel& level) {
                if (level.Channel < live.size())
                    live[level.Channel] = level.Level;
            });
        });
        universe.UpdateLevels();
    }
}

} // namespace UI::Support
