#include "Communication/Providers/PollAnswerQueue.h"

#include <algorithm>
#include <utility>

namespace Communication::Providers {
namespace {

using namespace std::chrono_literals;

/// Art-Net's time for an answer.
constexpr auto AnswerTime = 3s;

constexpr double ShareBurst = 3;
constexpr auto ShareInterval = 2s;

/// How long an answer, or going past the share, counts for the standing.
constexpr auto StandingMemory = 10s;

/// How long a controller that asked for changes hears of them after its last answer, and how long an address that has
/// stopped polling is remembered.
constexpr auto ListenerMemory = 30s;

/// A second's budget can go out at once; the others leave this much of it to the addresses that are known.
constexpr double BudgetCapacity = PollAnswerQueue::PacketsPerSecond;
constexpr double Reserve = BudgetCapacity / 4;

/// The addresses remembered at once. When all of them are taken, a newcomer takes the place of one that neither sends
/// levels nor is known, the one that is nearest to going past its share, and past that it is dropped.
constexpr std::size_t MaximumPollers = 1024;

bool IsWithin(const std::optional<Platform::Clock::TimePoint>& time, Platform::Clock::TimePoint now,
              Platform::Clock::Duration period) {
    return time && now - *time < period;
}

double Seconds(Platform::Clock::Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

} // namespace

PollAnswerQueue::PollAnswerQueue(Dropped dropped)
    : m_dropped(std::move(dropped)), m_budget(BudgetCapacity), m_budgetTime(Platform::Clock::Now()) {}

void PollAnswerQueue::Take(const Poll& poll) {
    const auto now = Platform::Clock::Now();
    const auto found = Find(poll.Poller.Address, now);
    if (found == m_pollers.end())
        return LogCrowd(poll.Poller, now);

    Poller& poller = found->second;
    poller.Port = poll.Poller.Port;
    poller.WantsChanges = poll.WantsChanges;
    poller.SendsLevels = poll.SendsLevels;
    poller.LastPoll = now;
    // A flood that gets no answers still polls faster than a controller.
    if (poller.Pace.At(now) < 1)
        poller.LastOverShare = now;
    else
        poller.Pace.Spend(now);
    if (poller.Waiting && !poller.IsChange)
        return;
    poller.IsChange = false;
    if (!poller.Waiting)
        poller.Waiting = now;
}

PollAnswerQueue::Pollers::iterator PollAnswerQueue::Find(std::uint32_t address, TimePoint now) {
    if (const auto found = m_pollers.find(address); found != m_pollers.end())
        return found;
    if (m_pollers.size() >= MaximumPollers) {
        const auto leaving = FindLeaving(now);
        if (leaving == m_pollers.end())
            return leaving;
        if (leaving->second.Waiting && !leaving->second.IsChange)
            LogCrowd({leaving->first, leaving->second.Port}, now);
        m_pollers.erase(leaving);
    }
    return m_pollers.emplace(address, Poller{.Share = {ShareBurst, now}, .Pace = {ShareBurst, now}, .LastPoll = now})
        .first;
}

PollAnswerQueue::Pollers::iterator PollAnswerQueue::FindLeaving(TimePoint now) {
    // A controller keeps its pace, and a flood that polls faster goes past its share sooner or later.
    const auto rank = [&](const Poller& poller) { return std::pair(poller.Pace.At(now), poller.LastPoll); };
    auto leaving = m_pollers.end();
    for (auto entry = m_pollers.begin(); entry != m_pollers.end(); ++entry) {
        const Standings standing = StandingOf(entry->second, now);
        if ((standing == Standings::KeepsToShare || standing == Standings::OverShare) &&
            (leaving == m_pollers.end() || rank(entry->second) < rank(leaving->second)))
            leaving = entry;
    }
    return leaving;
}

void PollAnswerQueue::LogCrowd(Platform::Endpoint poller, TimePoint now) {
    // Many addresses flood: the log tells of it once a second.
    if (!IsWithin(m_lastCrowdLogged, now, 1s)) {
        m_lastCrowdLogged = now;
        m_dropped(poller, "polls are coming from too many addresses");
    }
}

double PollAnswerQueue::Allowance::At(TimePoint now) const {
    return std::min(ShareBurst, Value + Seconds(now - Time) / Seconds(ShareInterval));
}

void PollAnswerQueue::Allowance::Spend(TimePoint now) {
    Value = At(now) - 1;
    Time = now;
}

PollAnswerQueue::Standings PollAnswerQueue::StandingOf(const Poller& poller, TimePoint now) {
    if (poller.SendsLevels)
        return Standings::SendsLevels;
    if (IsWithin(poller.LastOverShare, now, StandingMemory))
        return Standings::OverShare;
    return IsWithin(poller.LastAnswered, now, StandingMemory) ? Standings::Known : Standings::KeepsToShare;
}

PollAnswerQueue::TimePoint PollAnswerQueue::SeniorityOf(const Poller& poller) {
    const TimePoint known = poller.KnownSince.value_or(TimePoint::max());
    return poller.LastOverShare ? std::max(known, *poller.LastOverShare + StandingMemory) : known;
}

void PollAnswerQueue::AnswerDue(const Answer& answer) {
    const auto now = Platform::Clock::Now();
    DropStale(now);
    Refill(now);
    for (auto due = NextDue(now); due != m_pollers.end(); due = NextDue(now)) {
        Poller& poller = due->second;
        const Standings standing = StandingOf(poller, now);
        const double floor = standing == Standings::KeepsToShare || standing == Standings::OverShare ? Reserve : 0;
        if (m_budget <= floor)
            break;
        m_budget -= static_cast<double>(answer({due->first, poller.Port}));
        poller.Waiting.reset();
        if (std::exchange(poller.IsChange, false))
            continue;
        poller.Share.Spend(now);
        if (!IsWithin(poller.LastAnswered, now, StandingMemory))
            poller.KnownSince = now;
        poller.LastAnswered = now;
    }
}

PollAnswerQueue::Pollers::iterator PollAnswerQueue::NextDue(TimePoint now) {
    auto next = m_pollers.end();
    const auto order = [&](const Poller& poller) {
        const Standings standing = StandingOf(poller, now);
        return std::pair(standing, standing == Standings::Known ? SeniorityOf(poller) : *poller.Waiting);
    };
    for (auto entry = m_pollers.begin(); entry != m_pollers.end(); ++entry) {
        const Poller& poller = entry->second;
        if (poller.Waiting && (poller.IsChange || poller.Share.At(now) >= 1) &&
            (next == m_pollers.end() || order(poller) < order(next->second)))
            next = entry;
    }
    return next;
}

void PollAnswerQueue::DropStale(TimePoint now) {
    for (auto entry = m_pollers.begin(); entry != m_pollers.end();) {
        Poller& poller = entry->second;
        if (poller.Waiting && now - *poller.Waiting >= AnswerTime) {
            // A poll that came while this one waited is still waited for, and waits on from when it came.
            const bool isWaitedFor = !poller.IsChange && now - poller.LastPoll < AnswerTime;
            poller.Waiting = isWaitedFor ? std::optional(poller.LastPoll) : std::nullopt;
            poller.IsChange = false;
            m_dropped({entry->first, poller.Port}, "it could not be answered within 3 s");
        }
        const bool isForgotten = !poller.Waiting && now - poller.LastPoll >= ListenerMemory;
        entry = isForgotten ? m_pollers.erase(entry) : std::next(entry);
    }
}

void PollAnswerQueue::Refill(TimePoint now) {
    m_budget = std::min(BudgetCapacity, m_budget + Seconds(now - m_budgetTime) * PacketsPerSecond);
    m_budgetTime = now;
}

void PollAnswerQueue::TakeChange() {
    const auto now = Platform::Clock::Now();
    for (auto& [address, poller] : m_pollers) {
        if (poller.WantsChanges && IsWithin(poller.LastAnswered, now, ListenerMemory) && !poller.Waiting) {
            poller.Waiting = now;
            poller.IsChange = true;
        }
    }
}

} // namespace Communication::Providers
