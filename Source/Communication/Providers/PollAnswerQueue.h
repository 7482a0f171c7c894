#pragma once

#include "Platform/System/Clock.h"
#include "Platform/System/Socket.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

namespace Communication::Providers {

/// Decides when a node answers each ArtPoll, so that no flood of polls, from one address or from many forged ones,
/// costs a controller that polls at its usual pace its answer, and what a flood reflects stays within a budget. For one
/// thread; the time is `Platform::Clock`'s.
///
/// A controller polls every 2.5 to 3 s, and once more for each port that it patches; it gives a node 3 s to answer, and
/// some send only to the nodes that answered their latest poll. A poll's sender may be forged: a forger cannot hear the
/// answers, but may send from any address of the network. So:
/// - Each address has its share: three answers at once, and then one every 2 s, which a controller at its pace never
///   uses up. A poll past the share waits for it, and the polls that wait together get one answer. Its polls keep to
///   the same pace, answered or not, or it has gone past its share.
/// - All addresses together have a budget of packets a second. The answers that wait for it go in order of standing:
///   an address that sends levels, then one that was answered in the last 10 s and has kept to its share for as long,
///   then one that has not gone past its share in the last 10 s, then the others; the last two leave a reserve of the
///   budget to the first two. A known address goes before those that became known after it, and in the other standings
///   the longest waiting goes first. So a flood that begins after a controller costs it no answer, and one of addresses
///   that each poll faster than a controller costs none to a controller that comes during it.
/// - A poll that has not been answered within 3 s is dropped, as its controller no longer waits for it; one that came
///   while it waited waits on for its own 3 s.
/// - A change for the controllers that asked for them waits for the budget as their polls do, as a forger may ask for
///   them too, but takes nothing of their shares.
///
/// No order can tell forged addresses that keep to a controller's pace and came first from as many controllers: when
/// their answers take the whole budget, a controller that comes later waits for one of them to go.
class PollAnswerQueue {
public:
    /// 239 KB of replies a second at most, whatever a flood forges.
    static constexpr double PacketsPerSecond = 1000;

    struct Poll {
        Platform::Endpoint Poller;
        bool WantsChanges = false; ///< Asks to be told of changes unasked.
        bool SendsLevels = false;  ///< Its address is a source of levels now.
    };

    /// Sends the answer to one poller, and gives the number of packets that it took.
    using Answer = std::function<std::size_t(Platform::Endpoint poller)>;

    /// Hears of a poll that gets no answer, and why.
    using Dropped = std::function<void(Platform::Endpoint poller, const char* reason)>;

    explicit PollAnswerQueue(Dropped dropped);

    /// Takes a poll, whose answer goes with `AnswerDue`.
    void Take(const Poll& poll);

    /// Answers the polls that are due, as far as the budget goes, and drops those that have waited too long. Call it
    /// after each poll and every 100 ms or so.
    void AnswerDue(const Answer& answer);

    /// Has the controllers that asked to be told of changes, and were answered in the last 30 s, wait for an answer as
    /// if they had polled, so that what goes out unasked keeps to the budget and the order of standing.
    void TakeChange();

private:
    using TimePoint = Platform::Clock::TimePoint;

    enum class Standings { SendsLevels, Known, KeepsToShare, OverShare };

    /// Three at once, and then one every 2 s.
    struct Allowance {
        double Value; ///< At `Time`.
        TimePoint Time;

        double At(TimePoint now) const;
        void Spend(TimePoint now);
    };

    struct Poller {
        std::uint16_t Port = 0;
        bool WantsChanges = false;
        bool SendsLevels = false;
        Allowance Share; ///< Of answers.
        Allowance Pace;  ///< Of polls.
        TimePoint LastPoll;
        std::optional<TimePoint> Waiting; ///< Since when a poll waits for its answer.
        bool IsChange = false;            ///< What waits is a change alone, which takes nothing of the share.
        std::optional<TimePoint> LastAnswered;
        std::optional<TimePoint> KnownSince; ///< Of the first answer since it last was not known.
        std::optional<TimePoint> LastOverShare;
    };

    using Pollers = std::unordered_map<std::uint32_t, Poller>;

    /// Gives the poller's place, or takes one for it, which may be another's.
    Pollers::iterator Find(std::uint32_t address, TimePoint now);
    /// The poller whose place may go to a newcomer, if there is one.
    Pollers::iterator FindLeaving(TimePoint now);
    /// Tells of a poll that found no place, or lost it, once a second.
    void LogCrowd(Platform::Endpoint poller, TimePoint now);
    static Standings StandingOf(const Poller& poller, TimePoint now);
    /// Since when it has been known and kept to its share.
    static TimePoint SeniorityOf(const Poller& poller);
    Pollers::iterator NextDue(TimePoint now);
    void DropStale(TimePoint now);
    void Refill(TimePoint now);

    const Dropped m_dropped;
    Pollers m_pollers;
    double m_budget;
    TimePoint m_budgetTime;
    std::optional<TimePoint> m_lastCrowdLogged;
};

} // namespace Communication::Providers
