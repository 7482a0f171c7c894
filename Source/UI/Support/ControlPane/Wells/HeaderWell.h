#pragma once

#include "UI/Support/ControlPane/Wells/Well.h"

namespace UI::Support {

/// Names the fixtures of a window: their type, their channels and their patch.
class ControlPane::HeaderWell final : public Well {
public:
    explicit HeaderWell(FixtureWindow& window);

    void Update() override;

private:
    GxUiLabel m_type{this};
    GxUiLabel m_channels{this};
    GxUiLabel m_patch{this};
};

} // namespace UI::Support
