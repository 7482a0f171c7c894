#pragma once

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Fixtures/FixtureControllerMode.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Project/UniverseFeedbackBuffer.h"
#include "UI/Support/ControlPane/ControlPane.h"

namespace UI::Support {

/// One move of the user's hand over any number of fixtures. The levels that it produces are collected, and delivered
/// together when it ends: to a console that takes feedback, or else to the universes, each of which merges once.
///
/// It holds the document write lock, so that no fixture goes meanwhile and barndoors can be rebuilt.
class ControlPane::ManualChange {
public:
    explicit ManualChange(ControlPane& pane);
    ~ManualChange();

    void Set(Model::Base::Fixture& fixture, Model::Base::FixtureFeature feature, std::size_t index, float value) {
        fixture.SetFeatureValue(feature, index, value, /*direct=*/false, m_levels.get());
    }

    /// Levels that a fixture's controller has encoded, placed at its first channel.
    void SetLevels(const Model::Base::Universe& universe, std::uint16_t start,
                   const Model::Base::FixtureControllerMode::DmxWrite& write) {
        for (std::size_t index = 0; index < write.Count; ++index) {
            // As the controller itself would, this leaves out a channel past the universe's end.
            const std::size_t channel = start + write.Offsets[index];
            if (channel < Model::Base::Universe::ChannelCount)
                m_levels->SetDmxLevel(&universe, static_cast<std::uint16_t>(channel), write.Levels[index]);
        }
    }

    /// For a control that no feature stands for.
    void Set(Model::Base::Fixture& fixture, const Model::RealTime::MechanicalCommand& request, float value);

private:
    void WriteToUniverses() const;

    ControlPane& m_pane;
    std::optional<Model::Base::WriteGuard> m_guard;
    std::unique_ptr<Model::Base::UniverseFeedbackBuffer> m_levels; ///< The pane's spare one, when it has one.
};

} // namespace UI::Support
