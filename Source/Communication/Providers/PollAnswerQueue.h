#pragma once

#include "Communication/Providers/RecentAddresses.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Socket.h"

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace Communication::Providers {

/// Decides when a node answers each ArtPoll, so that no flood of polls, from one address or from many forged ones,
/// costs a controller that polls at its usual pace its answer, and what a flood reflects stays within a budget. For one
/// thread; the time is `Platform::Clock`'s. A poll costs about the same whatever the addresses remembered.
///
/// A controller polls every 2.5 to 3 s, and once more for each port that it patches; it gives a node 3 s to answer, and
/// some send only to the nodes that answered their latest poll. A poll's sender may be forged: a forger cannot hear the
/// answers, but may send from any address of the network. So:
/// - Each address has its share: three answers at once, and then one every 2 s, which a controller at its pace never
///   uses up. A poll past the share waits for it, and the polls that wait together get one answer. Its polls keep to
///   the same pace, answered or not, or it has gone past its share.
/// - An address that has polled only once is not yet a controller, as a forger may never use an address again.
/// - All addresses together have a budget of packets a second. The answers that wait for it go in order of standing:
///   an address that sends levels; then one that was answered in the last 10 s and has kept to its share for as long,
///   the longest known first; then one that has polled again and not gone past its share in the last 10 s, the one
///   that has polled the longest without a controller's silence first; then the first polls; then the others. The last
///   three leave a reserve of the budget to the first two, and in their standings the longest waiting goes first. So a
///   flood that begins after a controller costs it no answer; one of addresses that each poll faster than a
///   controller costs none to a controller that comes during it; and one of addresses that never poll again costs it
///   none from its second poll on.
/// - A poll that has not been answered within 3 s is dropped, as its controller no longer waits for it; one that came
///   while it waited waits on for its own 3 s. An answer that waited is of use only for what is left of the latest
///   poll's 3 s.
/// - A change for the controllers that asked for them waits for the budget as their polls do, as a forger may ask for
///   them too, but takes nothing of their shares.
///
/// No order can tell forged addresses that keep to a controller's pace from as many controllers, even when each polls
/// only twice: when they came first and their answers take the whole budget, or more of them poll at once than the
/// table holds, a controller that comes later waits for them to go.
class PollAnswerQueue {
public:
    /// 239 KB of replies a second at most, whatever a flood forges.
    static constexpr double PacketsPerSecond = 1000;

    struct Poll {
        Platform::Endpoint Poller;
        bool WantsChanges = false; ///< Asks to be told of changes unasked.
        bool SendsLevels = false;  ///< Its address is a source of levels now.
    };

    /// An answer that is due.
    struct Due {
        Platform::Endpoint Poller;
        Platform::Clock::TimePoint Until; ///< It is of no use after that.
        bool HasPolledBefore = false;     ///< The poller polled before the polls that this answers.
    };

    /// Sends the answer to one poller, and gives the number of packets that it took.
    using Answer = std::function<std::size_t(const Due& due)>;

    /// Hears of a poll that gets no answer, and why.
    using Dropped = std::function<void(Platform::Endpoint poller, const char* reason)>;

    explicit PollAnswerQueue(Dropped dropped);
    PollAnswerQueue(const PollAnswerQueue&) = delete;
    PollAnswerQueue& operator=(const PollAnswerQueue&) = delete;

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
    using Duration = Platform::Clock::Duration;

    enum class Standings { SendsLevels, Known, KeepsToShare, FirstPoll, OverShare };

    /// Three at once, and then one every 2 s.
    struct Allowance {
        double Value; ///< At `Time`.
        TimePoint Time;

        double At(TimePoint now) const;
        void Spend(TimePoint now);
        /// When it reaches one.
        TimePoint WholeAt() const;
        /// When it would have been none had it no limit, which is later for the one that has less.
        TimePoint EmptyAt() const;
    };

    struct Poller;

    /// Addresses, or pollers, in the order of a key, each at most once.
    template <typename Key, typename Value = std::uint32_t>
    class Order {
    public:
        using Entry = std::pair<Key, Value>;
        using Place = std::optional<typename std::set<Entry>::iterator>;

        /// Moves the value to `key`, or takes it out when there is none. An entry that only moves keeps its memory.
        void Move(Place& place, Value value, const std::optional<Key>& key);
        const Entry* First() const { return m_entries.empty() ? nullptr : &*m_entries.begin(); }

    private:
        std::set<Entry> m_entries;
    };

    /// Addresses in the order in which they last came, each at most once, which costs the same however many there are.
    class Arrivals {
    public:
        using Entry = std::pair<TimePoint, std::uint32_t>;
        using Place = std::optional<std::list<Entry>::iterator>;

        /// Moves the address to `time`, which is no earlier than any there, or takes it out when there is none.
        void Move(Place& place, std::uint32_t address, const std::optional<TimePoint>& time);
        const Entry* First() const { return m_entries.empty() ? nullptr : &m_entries.front(); }

    private:
        std::list<Entry> m_entries;
    };

    /// The standing, and then what orders the addresses of that standing.
    using DueKey = std::pair<Standings, TimePoint>;
    /// The pace's `EmptyAt`, latest first, and then the last poll.
    using PaceKey = std::pair<Duration, TimePoint>;

    /// A poller's places in the orders.
    struct Places {
        Order<DueKey>::Place Due;
        Order<TimePoint, Poller*>::Place Review;
        Order<PaceKey>::Place OverShare;
        Arrivals::Place FirstPoll;
        Arrivals::Place Returned;
    };

    struct Poller {
        std::uint32_t Address = 0;
        std::uint16_t Port = 0;
        bool WantsChanges = false;
        bool SendsLevels = false;
        bool HasReturned = false; ///< It polled before its latest poll.
        Allowance Share;          ///< Of answers.
        Allowance Pace;           ///< Of polls.
        TimePoint LastPoll;
        TimePoint PollingSince;           ///< The first poll since it was last silent for longer than a controller.
        std::optional<TimePoint> Waiting; ///< Since when a poll waits for its answer.
        bool IsChange = false;            ///< What waits is a change alone, which takes nothing of the share.
        std::optional<TimePoint> LastAnswered;
        std::optional<TimePoint> KnownSince; ///< Of the first answer since it last was not known.
        std::optional<TimePoint> LastOverShare;
        Places In;
    };

    using Pollers = std::unordered_map<std::uint32_t, Poller>;

    /// Gives the poller's place, or takes one for it, which may be another's, and whether it is new.
    std::pair<Pollers::iterator, bool> Find(std::uint32_t address, TimePoint now);
    /// The poller whose place may go to a newcomer, if there is one.
    std::optional<std::uint32_t> FindLeaving(TimePoint now) const;
    /// Tells of a poll that found no place, or lost it, once a second.
    void LogCrowd(Platform::Endpoint poller, TimePoint now);
    static Standings StandingOf(const Poller& poller, TimePoint now);
    /// Since when it has been known and kept to its share.
    static TimePoint SeniorityOf(const Poller& poller);

    /// Drops the polls that have waited too long, forgets the addresses that have stopped polling, and moves those
    /// whose standing or share has changed with the time.
    void Review(TimePoint now);
    /// Puts the poller in its places in the orders, as it stands now.
    void Arrange(std::uint32_t address, Poller& poller, TimePoint now);
    /// When the poller's standing, share or wait next changes with the time alone.
    static TimePoint NextReview(const Poller& poller, TimePoint now);
    void Forget(Pollers::iterator poller);
    void Refill(TimePoint now);

    const Dropped m_dropped;
    Pollers m_pollers;
    /// Those that wait and are due an answer, the first to be answered first.
    Order<DueKey> m_due;
    /// All, at `NextReview` or before.
    Order<TimePoint, Poller*> m_reviews;
    /// Of those that send no levels, in the order in which they leave: those that have gone past their share lately,
    /// nearest to going past it again first; those that have polled only once, by when; and those that have polled
    /// again, by the last poll.
    Order<PaceKey> m_overShare;
    Arrivals m_firstPolls;
    Arrivals m_returned;
    /// The addresses that have polled in the last 3.5 s, whether they have a place or not, and of those, the ones that
    /// polled in the last 1.25 s, faster than a controller. Neither remembers one 5.25 s or 2.5 s after its last poll.
    /// While 10,000 new addresses come a second, about one in 17,000 is taken for one that has polled lately.
    RecentAddresses m_lately{std::chrono::milliseconds(1750), 3, std::size_t{1} << 21};
    RecentAddresses m_justNow{std::chrono::milliseconds(1250), 2, std::size_t{1} << 21};
    double m_budget;
    TimePoint m_budgetTime;
    std::optional<TimePoint> m_lastCrowdLogged;
};

} // namespace Communication::Providers
