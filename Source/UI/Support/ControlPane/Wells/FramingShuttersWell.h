#pragma once

#include "UI/Support/ControlPane/Wells/Well.h"

namespace UI::Support {

/// A picture of the beam with four blades, or barndoors, that are dragged by their handles.
class ControlPane::FramingShuttersWell final : public Well {
public:
    explicit FramingShuttersWell(FixtureWindow& window);

    void Refresh() override;
    void SetEnabled(bool enabled) override;

private:
    class ShutterCutWindow;

    using Blade = Model::RealTime::MechanicalState::BladeState;

    /// Top, left, bottom and right. A blade on which the fixtures differ has no value.
    using BladeValues = std::array<std::optional<Blade>, Model::RealTime::MechanicalState::BladeCount>;

    void ApplyBlades(const BladeValues& blades);

    const FixtureFeatures& m_features;
    ShutterCutWindow& m_cut;
};

} // namespace UI::Support
