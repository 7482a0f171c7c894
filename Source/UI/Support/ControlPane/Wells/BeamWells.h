#pragma once

#include "UI/Support/ControlPane/Wells/Well.h"

namespace UI::Support {

// The wells whose sliders shape the beam.

class ControlPane::IrisWell final : public Well {
public:
    explicit IrisWell(FixtureWindow& window);
};

/// Turns the oval beam of a PAR lamp.
class ControlPane::FilamentAngleWell final : public Well {
public:
    explicit FilamentAngleWell(FixtureWindow& window);
};

/// Turns the gobo in a fixture's slot.
class ControlPane::GoboRotationWell final : public Well {
public:
    explicit GoboRotationWell(FixtureWindow& window);
};

/// From narrow on the left to wide.
class ControlPane::ZoomWell final : public Well {
public:
    ZoomWell(FixtureWindow& window, const LightSource& source);
};

class ControlPane::FocusWell final : public Well {
public:
    explicit FocusWell(FixtureWindow& window);
};

class ControlPane::FrostWell final : public Well {
public:
    explicit FrostWell(FixtureWindow& window);
};

/// The width and height of a projection.
class ControlPane::ScaleWell final : public Well {
public:
    explicit ScaleWell(FixtureWindow& window);
};

class ControlPane::KeystoneWell final : public Well {
public:
    explicit KeystoneWell(FixtureWindow& window);
};

} // namespace UI::Support
