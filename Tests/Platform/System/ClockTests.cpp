#include "Platform/System/Clock.h"
#include "Tests/Support/SteppedClock.h"

#include <gtest/gtest.h>

namespace Platform {

TEST(Clock, TickCountsDifferByTheStepAcrossTheWrap) {
    Tests::SteppedClock clock(std::chrono::milliseconds(0xFFFFFFFE));
    int wakes = 0;
    const Clock::StepListener listener([&] { ++wakes; });
    const std::uint32_t before = Clock::TickCount();

    clock.Step(std::chrono::milliseconds(5));

    EXPECT_EQ(Clock::TickCount(), 3u);
    EXPECT_EQ(Clock::TickCount() - before, 5u);
    EXPECT_EQ(wakes, 1);
}

} // namespace Platform
