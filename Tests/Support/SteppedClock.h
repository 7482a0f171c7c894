#pragma once

#include "Platform/System/Clock.h"

namespace Tests {

/// Holds the program's clock for as long as it lives; only `Step` moves it.
class SteppedClock {
public:
    /// The default start is a round tick count well above 0, which some stamps take to mean "never".
    explicit SteppedClock(Platform::Clock::Duration start = std::chrono::seconds(1000)) {
        Platform::Clock::Hold(Platform::Clock::TimePoint(start));
    }
    ~SteppedClock() { Platform::Clock::Release(); }

    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    void Step(Platform::Clock::Duration duration) { Platform::Clock::Hold(Platform::Clock::Now() + duration); }
};

} // namespace Tests
