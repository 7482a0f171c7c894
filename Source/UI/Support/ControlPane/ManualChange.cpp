#include "UI/Support/ControlPane/ManualChange.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "UI/Support/Coordination/ConsoleLink.h"

#include <unordered_map>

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
    using Level = Model::Base::UniverseFeedbackBuffer::DmxLevel;
    std::unordered_map<const Model::Base::Universe*, std::vector<Level>> byUniverse;
    for (const Level& level : m_levels.GetDmxLevels())
        byUniverse[level.Universe].push_back(level);

    for (Model::Base::Universe& universe : m_pane.GetProject().Universes) {
        const auto levels = byUniverse.find(&universe);
        if (levels == byUniverse.end() || universe.IsLinked())
            continue;
        for (const Level& level : levels->second)
            universe.SetLiveLevels(level.Channel, {&level.Level, 1});
        universe.UpdateLevels();
    }
}

} // namespace UI::Support
