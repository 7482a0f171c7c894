#pragma once

#include "UI/Support/ControlPane/Wells/Well.h"

namespace UI::Support {

/// A mechanical dimmer, which is closed at the slider's right end.
class ControlPane::BlinderWell final : public Well {
public:
    explicit BlinderWell(FixtureWindow& window);
};

/// The intensity of a light source without colours of its own.
class ControlPane::DimmerWell final : public Well {
public:
    DimmerWell(FixtureWindow& window, const LightSource& source);
};

/// Closed at the slider's left end, open at its right end, and strobing ever faster between the two.
class ControlPane::ShutterWell final : public Well {
public:
    ShutterWell(FixtureWindow& window, const LightSource& source);
};

} // namespace UI::Support
