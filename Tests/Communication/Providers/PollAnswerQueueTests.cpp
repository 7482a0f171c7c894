#include "Communication/Providers/PollAnswerQueue.h"

#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace Communication::Providers {
namespace {

using namespace std::chrono_literals;
using Platform::Clock;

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
            queue.AnswerDue([&](const PollAnswerQueue::Due& due) {
                answered.push_back(due.Poller.Address);
                usefulFor.push_back(due.Until - Clock::Now());
                hasPolledBefore.push_back(due.HasPolledBefore);
                return std::size_t{due.Poller.Address == Source ? 1800u : 1u};
            });
        }
    }

    Tests::SteppedClock clock;
    PollAnswerQueue queue{[](Platform::Endpoint, const char*) {}};
    std::vector<std::uint32_t> answered;
    /// Of each answer, from when it went.
    std::vector<Clock::Duration> usefulFor;
    std::vector<bool> hasPolledBefore;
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
    ASSERT_THAT(answered, testing::Contains(Controller));
    // It went at 4.8 s, and the controller waits for it until 3 s after its poll at 2.5 s.
    const auto index = std::ranges::find(answered, Controller) - answered.begin();
    EXPECT_EQ(usefulFor[static_cast<std::size_t>(index)], 700ms);
}

TEST_F(PollAnswers, AnAnswerThatWaitedForItsShareIsOfUseOnlyUntilItsPollsTimeHasPassed) {
    // A controller polls once more for each port that it patches; the fourth poll waits for its share, 1.8 s.
    for (int poll = 0; poll < 4; ++poll) {
        Poll(Controller);
        Wait(100ms);
    }
    EXPECT_EQ(answered.size(), 3u);
    Wait(2000ms);
    ASSERT_EQ(answered.size(), 4u);
    EXPECT_THAT(usefulFor, testing::ElementsAre(2900ms, 2900ms, 2900ms, testing::Le(1200ms)));
    EXPECT_THAT(hasPolledBefore, testing::ElementsAre(false, true, true, true));
}

/// A flood of forged polls, each from an address that never polls again or that polls once more 2.5 s later.
struct Flood {
    int PollsPerSecond;
    std::uint32_t Addresses; ///< Taken in turn, as those of a /16; 0 for ever new ones.
    bool PollsTwice = false;
};

/// Controllers that poll every 2.5 s and a flood, as the provider takes them: each poll is followed by the answers that
/// are due, and so is each tick of 100 ms.
class PollTraffic {
public:
    static constexpr std::uint32_t FirstController = 0x0A000001;

    PollTraffic(Flood flood, std::size_t repliesOfAnAnswer) : m_flood(flood), m_replies(repliesOfAnAnswer) {}

    /// Polls from `address` every 2.5 s from `time` after the start, until the traffic ends.
    void AddController(std::uint32_t address, Clock::Duration time) {
        m_controllers[address].NextPoll = m_start + time;
    }

    /// The flood starts `time` after the start.
    void Run(Clock::Duration floodStart, Clock::Duration time) {
        const auto end = m_start + time;
        // Rounded up, so that a flood's poll comes just after an answer of 10 s before it stops counting, as a little
        // more than its interval has passed since the poll that came 10 s before.
        const auto floodInterval =
            (std::chrono::nanoseconds(1s) + 1ns * (m_flood.PollsPerSecond - 1)) / m_flood.PollsPerSecond;
        auto nextFloodPoll = m_start + floodStart;
        auto nextTick = m_start;
        while (Clock::Now() < end) {
            auto next = std::min(nextFloodPoll, nextTick);
            if (!m_secondPolls.empty())
                next = std::min(next, m_secondPolls.front().first);
            for (const auto& [address, controller] : m_controllers)
                next = std::min(next, controller.NextPoll);
            m_clock.Step(next - Clock::Now());

            for (auto& [address, controller] : m_controllers) {
                if (controller.NextPoll == next) {
                    Poll(address);
                    controller.Polls.push_back(next);
                    controller.NextPoll += 2500ms;
                }
            }
            if (!m_secondPolls.empty() && m_secondPolls.front().first == next) {
                Poll(m_secondPolls.front().second);
                m_secondPolls.erase(m_secondPolls.begin());
            }
            if (nextFloodPoll == next) {
                const std::uint32_t address = ForgedAddress(m_forged++);
                Poll(address);
                if (m_flood.PollsTwice)
                    m_secondPolls.emplace_back(next + 2500ms, address);
                nextFloodPoll += floodInterval;
            }
            if (nextTick == next) {
                Answer();
                nextTick += 100ms;
            }
        }
    }

    /// The polls of a controller, from the `first`, that were not answered within 3 s.
    int Unanswered(std::uint32_t address, std::size_t first = 0) const {
        const Controller& controller = m_controllers.at(address);
        int unanswered = 0;
        for (std::size_t poll = first; poll < controller.Polls.size(); ++poll) {
            const auto time = controller.Polls[poll];
            const auto answer = std::ranges::lower_bound(controller.Answers, time);
            unanswered += answer == controller.Answers.end() || *answer - time >= 3s ? 1 : 0;
        }
        return unanswered;
    }

    std::size_t PollsOf(std::uint32_t address) const { return m_controllers.at(address).Polls.size(); }
    std::size_t Reflected() const { return m_reflected; }

private:
    struct Controller {
        Clock::TimePoint NextPoll;
        std::vector<Clock::TimePoint> Polls;
        std::vector<Clock::TimePoint> Answers;
    };

    std::uint32_t ForgedAddress(std::uint32_t index) const {
        constexpr std::uint32_t Network = 0xAC100000;
        return m_flood.Addresses ? Network + index % m_flood.Addresses : 0x0B000000 + index;
    }

    void Poll(std::uint32_t address) {
        m_queue.Take({.Poller = {address, 6454}});
        Answer();
    }

    void Answer() {
        m_queue.AnswerDue([&](const PollAnswerQueue::Due& due) {
            const Platform::Endpoint poller = due.Poller;
            if (const auto controller = m_controllers.find(poller.Address); controller != m_controllers.end())
                controller->second.Answers.push_back(Clock::Now());
            else
                m_reflected += m_replies;
            return m_replies;
        });
    }

    Tests::SteppedClock m_clock;
    const Clock::TimePoint m_start = Clock::Now();
    PollAnswerQueue m_queue{[](Platform::Endpoint, const char*) {}};
    const Flood m_flood;
    const std::size_t m_replies;
    std::map<std::uint32_t, Controller> m_controllers;
    std::vector<std::pair<Clock::TimePoint, std::uint32_t>> m_secondPolls;
    std::uint32_t m_forged = 0;
    std::size_t m_reflected = 0;
};

struct TrafficCase {
    Flood Forged;
    std::size_t Replies; ///< Of an answer.
};

class FloodOfAddresses : public testing::TestWithParam<TrafficCase> {};

TEST_P(FloodOfAddresses, AnswersAKnownControllerAndOneThatComesDuringItFromItsSecondPoll) {
    // The known controller polls from 10 s before the flood, and the newcomer from 20 s into it.
    const TrafficCase flood = GetParam();
    constexpr std::uint32_t Known = PollTraffic::FirstController;
    constexpr std::uint32_t Newcomer = Known + 1;
    PollTraffic traffic(flood.Forged, flood.Replies);
    traffic.AddController(Known, 0s);
    traffic.AddController(Newcomer, 30s);
    constexpr auto FloodTime = 40s;
    traffic.Run(10s, 10s + FloodTime);

    EXPECT_EQ(traffic.Unanswered(Known), 0);
    EXPECT_EQ(traffic.Unanswered(Newcomer, 1), 0) << "of " << traffic.PollsOf(Newcomer);
    // What a second's budget sends at once and what the budget gives in each second.
    EXPECT_LE(traffic.Reflected(), PollAnswerQueue::PacketsPerSecond * (1 + 40));
}

// Polls each from a new address, of a /16 or of anywhere: at the 110 a second that hold every place of the table with
// addresses answered in the last 10 s, and far faster, some with answers of several replies that the budget holds back;
// and addresses that each poll twice, 2.5 s apart, up to more than the table holds.
INSTANTIATE_TEST_SUITE_P(Polls, FloodOfAddresses,
                         testing::Values(TrafficCase{{110, 65536}, 1}, TrafficCase{{110, 65536}, 4},
                                         TrafficCase{{300, 65536}, 4}, TrafficCase{{1000, 65536}, 1},
                                         TrafficCase{{1000, 0}, 8}, TrafficCase{{10'000, 65536}, 4},
                                         TrafficCase{{10'000, 0}, 1}, TrafficCase{{110, 65536, true}, 1},
                                         TrafficCase{{400, 65536, true}, 4}, TrafficCase{{1000, 65536, true}, 4}));

TEST(TwicePolledAddresses, MoreThanTheTableHoldsCostAKnownControllerNothing) {
    // 7,500 addresses poll at a controller's pace at any time, and a controller that comes among them cannot be told
    // from them.
    PollTraffic traffic({.PollsPerSecond = 3000, .Addresses = 0, .PollsTwice = true}, 1);
    traffic.AddController(PollTraffic::FirstController, 0s);
    traffic.Run(5s, 30s);
    EXPECT_EQ(traffic.Unanswered(PollTraffic::FirstController), 0);
}

TEST(ManyControllers, AsManyAsTheTableHoldsAreAllAnsweredWhileNewAddressesFlood) {
    // They start within a second, and a flood of new addresses comes from the start.
    PollTraffic traffic({.PollsPerSecond = 110, .Addresses = 65536}, 1);
    constexpr std::uint32_t Controllers = 1024;
    for (std::uint32_t index = 0; index < Controllers; ++index)
        traffic.AddController(PollTraffic::FirstController + index, std::chrono::microseconds(977) * index);
    traffic.Run(0s, 30s);

    int unanswered = 0;
    for (std::uint32_t index = 0; index < Controllers; ++index)
        unanswered += traffic.Unanswered(PollTraffic::FirstController + index, 1);
    EXPECT_EQ(unanswered, 0);
}

} // namespace
} // namespace Communication::Providers
