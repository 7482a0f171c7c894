#pragma once

#include "UI/Support/ControlPane/Wells/Well.h"

namespace UI::Support {

/// The slots of a colour or gobo wheel in a ring, of which a click selects one.
class ControlPane::WheelWell final : public Well {
public:
    WheelWell(FixtureWindow& window, std::size_t wheel);

    void Update() override;
    void Refresh() override;
    void SetEnabled(bool enabled) override;

private:
    class WheelWindow;

    void SelectSlot(std::size_t slot);

    const std::uint16_t m_wheel;
    GxUiLabel& m_name;
    WheelWindow& m_picture;
};

} // namespace UI::Support
