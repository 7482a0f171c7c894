#include "Benchmarks/Support/Figures.h"
#include "Communication/Providers/PollAnswerQueue.h"

#include "Tests/Support/SteppedClock.h"

#include <algorithm>
#include <string>

namespace Communication::Providers {
namespace {

using namespace std::chrono_literals;

constexpr int PollsPerSecond = 10'000;
constexpr int MeasuredPolls = 2 * PollsPerSecond;

/// Polls at 10,000 a second from addresses in turn, each taken and followed by the answers that are due, as the
/// provider takes them, with a tick every 100 ms. The answers take one packet each.
class PollFlood {
public:
    /// `cycled` addresses in turn; 0 for a new address at every poll.
    explicit PollFlood(std::uint32_t cycled) : m_cycled(cycled) {}

    void Run(int polls) {
        for (int poll = 0; poll < polls; ++poll) {
            m_clock.Step(1s / PollsPerSecond);
            const std::uint32_t address = m_cycled ? m_next++ % m_cycled : m_next++;
            m_queue.Take({.Poller = {FirstAddress + address, 6454}});
            m_queue.AnswerDue(Answer);
            if (++m_sinceTick == PollsPerSecond / 10) {
                m_sinceTick = 0;
                m_queue.AnswerDue(Answer);
            }
        }
    }

private:
    static constexpr std::uint32_t FirstAddress = 0x0A000001;

    static std::size_t Answer(const PollAnswerQueue::Due&) { return 1; }

    Tests::SteppedClock m_clock;
    PollAnswerQueue m_queue{[](Platform::Endpoint, const char*) {}};
    const std::uint32_t m_cycled;
    std::uint32_t m_next = 0;
    int m_sinceTick = 0;
};

struct FloodCase {
    std::string What;
    std::uint32_t Cycled;
};

/// Instructions a poll under callgrind, or else nanoseconds, of a flood's polls after 10 s of it.
double CostOfAPoll(const FloodCase& flood) {
    PollFlood polls(flood.Cycled);
    polls.Run(10 * PollsPerSecond);
    Benchmarks::CountedInstructions();
    const double milliseconds = Benchmarks::Milliseconds([&] { polls.Run(MeasuredPolls); });
    const auto instructions = static_cast<double>(Benchmarks::CountedInstructions());
    return Benchmarks::CountingInstructions() ? instructions / MeasuredPolls : milliseconds * 1e6 / MeasuredPolls;
}

LUMARET_GROWTH(communication, PollAnswerGrowth) {
    // The table holds 1,024 addresses; past that, each poll of an address that it does not hold takes another's place.
    const FloodCase floods[] = {{"10 addresses", 10},
                                {"1,000 addresses", 1000},
                                {"1,024 addresses, as many as the table holds", 1024},
                                {"2,000 addresses, the table full of 1,024", 2000},
                                {"a new address each, the table full of 1,024", 0}};
    const std::string unit = Benchmarks::CountingInstructions() ? "instructions" : "ns";
    double least = 0;
    double most = 0;
    for (const FloodCase& flood : floods) {
        const double cost = CostOfAPoll(flood);
        Benchmarks::Report("A poll of 10,000 a second from " + flood.What + ", " + unit, cost, "");
        least = least == 0 ? cost : std::min(least, cost);
        most = std::max(most, cost);
    }
    if (Benchmarks::CountingInstructions())
        Benchmarks::AtMost("A poll, the most instructions against the least", most / least, 2);
}

} // namespace
} // namespace Communication::Providers
