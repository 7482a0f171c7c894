#pragma once

#include "UI/Support/ControlPane/Wells/Well.h"

namespace UI::Support {

/// A slider for each pan, tilt and pitch axis.
class ControlPane::AxisWell final : public Well {
public:
    explicit AxisWell(FixtureWindow& window);
};

/// The travel of linear motion fixtures.
class ControlPane::MotionWell final : public Well {
public:
    explicit MotionWell(FixtureWindow& window);
};

/// The turn of rotating motion fixtures.
class ControlPane::RotationWell final : public Well {
public:
    explicit RotationWell(FixtureWindow& window);
};

/// The pressure of water jets.
class ControlPane::PumpWell final : public Well {
public:
    explicit PumpWell(FixtureWindow& window);
};

} // namespace UI::Support
