#include "Communication/Providers/PollAnswerQueue.h"

#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

#include <chrono>
#include <vector>

namespace Communication::Providers {
namespace {

using namespace std::chrono_literals;

/// A source of levels whose answers take more than a second's budget each, and a controller that comes meanwhile.
class PollAnswers : public testing::Test {
protected:
    static constexpr std::uint32_t Source = 1;
    static constexpr std::uint32_t Controller = 2;

    void Poll(std::uint32_t address) { queue.Take({.Poller = {address, 6454}, .SendsLevels = address == Source}); }

    /// Moves the clock on in steps of 100 ms, as the provider's ticks answer what is due.
    void Wait(std::chrono::milliseconds time) {
        for (auto waited = 0ms; waited < time; waited += 100ms) {
            clock.Step(100ms);
            queue.AnswerDue([&](Platform::Endpoint poller) {
                answered.push_back(poller.Address);
                return std::size_t{poller.Address == Source ? 1800u : 1u};
            });
        }
    }

    Tests::SteppedClock clock;
    PollAnswerQueue queue{[](Platform::Endpoint, const char*) {}};
    std::vector<std::uint32_t> answered;
};

TEST_F(PollAnswers, APollThatCameWhileAnotherWaitedIsAnsweredWithinItsOwnTime) {
    // The source leaves no reserve of the budget until nearly 5 s, when the controller's poll at 0 s has waited too
    // long; the one at 2.5 s, which waits with it, has not.
    Poll(Source);
    Poll(Controller);
    Wait(1000ms);
    Poll(Source);
    Wait(1000ms);
    Poll(Source);
    Wait(500ms);
    Poll(Controller);
    EXPECT_THAT(answered, testing::Not(testing::Contains(Controller)));
    Wait(2900ms);
    EXPECT_THAT(answered, testing::Contains(Controller));
}

} // namespace
} // namespace Communication::Providers
