/*
 * Checks the 32-bit tick count at its wrap, with a clock stepped by hand, and against the real
 * steady clock.
 */
#include "Platform/System/Clock.h"
#include "Tests/Support/SteppedClock.h"

#include <gtest/gtest.h>

namespace Platform {

TEST(Clock, TickCountsDifferByTheStepAcrossTheWrap) {
    // Two ticks before the wrap: five more give 3, and 3 - 0xFFFFFFFE is 5 again in unsigned
    // arithmetic.
    Tests::SteppedClock clock(std::chrono::milliseconds(0xFFFFFFFE));
    int wakes = 0;
    const Clock::StepListener listener([&] { ++wakes; });
    const std::uint32_t before = Clock::TickCount();

    clock.Step(std::chrono::milliseconds(5));

    EXPECT_EQ(Clock::TickCount(), 3u);
    EXPECT_EQ(Clock::TickCount() - before, 5u);
    EXPECT_EQ(wakes, 1);
}

TEST(Clock, TickCountIsTheSteadyClockInMilliseconds) {
    const auto ticks = [](std::chrono::steady_clock::time_point time) {
        return static_cast<std::uint32_t>(
            std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()).count());
    };
    for (int trial = 0; trial < 100; ++trial) {
        const std::uint32_t before = ticks(std::chrono::steady_clock::now());
        const std::uint32_t tick = Clock::TickCount();
        const std::uint32_t after = ticks(std::chrono::steady_clock::now());
        // Distances from the first reading are compared, not the readings, so a wrap between them
        // does no harm.
        EXPECT_LE(tick - before, after - before);
    }
}

} // namespace Platform
