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

/// The addresses remembered at once. When all of them are taken, a newcomer takes the place of one that has nothing
/// waiting and no standing, and past that it is dropped.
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
    if (found == m_pollers.end()) {
        // Many addresses flood: the log tells of it once a second.
        if (!IsWithin(m_lastCrowdLogged, now, 1s)) {
            m_lastCrowdLogged = now;
            m_dropped(poll.Poller, "polls are coming from too many addresses");
        }
        return;
    }

    Poller& poller = found->second;
    poller.Port = poll.Poller.Port;
    poller.WantsChanges = poll.WantsChanges;
    poller.SendsLevels = poll.SendsLevels;
    poller.LastPoll = now;
    if (poller.Waiting && !poller.IsChange)
        return;
    poller.IsChange = false;
    if (!poller.Waiting)
        poller.Waiting = now;
    if (ShareAt(poller, now) < 1)
        poller.LastOverShare = now;
}

PollAnswerQueue::Pollers::iterator PollAnswerQueue::Find(std::uint32_t address, TimePoint now) {
    if (const auto found = m_pollers.find(address); found != m_pollers.end())
        return found;
    if (m_pollers.size() >= MaximumPollers) {
        const auto isIdle = [&](const auto& entry) {
            return !entry.second.Waiting && StandingOf(entry.second, now) == Standings::Unknown;
        };
        auto idle = m_pollers.end();
        for (auto entry = m_pollers.begin(); entry != m_pollers.end(); ++entry) {
            if (isIdle(*entry) && (idle == m_pollers.end() || entry->second.LastPoll < idle->second.LastPoll))
                idle = entry;
        }
        if (idle == m_pollers.end())
            return idle;
        m_pollers.erase(idle);
    }
    return m_pollers.emplace(address, Poller{.Share = ShareBurst, .ShareTime = now}).first;
}

double PollAnswerQueue::ShareAt(const Poller& poller, TimePoint now) {
    return std::min(ShareBurst, poller.Share + Seconds(now - poller.ShareTime) / Seconds(ShareInterval));
}

PollAnswerQueue::Standings PollAnswerQueue::StandingOf(const Poller& poller, TimePoint now) {
    if (poller.SendsLevels)
        return Standings::SendsLevels;
    if (IsWithin(poller.LastAnswered, now, StandingMemory) && !IsWithin(poller.LastOverShare, now, StandingMemory))
        return Standings::Known;
    return Standings::Unknown;
}

void PollAnswerQueue::AnswerDue(const Answer& answer) {
    const auto now = Platform::Clock::Now();
    DropStale(now);
    Refill(now);
    for (auto due = NextDue(now); due != m_pollers.end(); due = NextDue(now)) {
        Poller& poller = due->second;
        const double floor = StandingOf(poller, now) == Standings::Unknown ? Reserve : 0;
        if (m_budget <= floor)
            break;
        m_budget -= static_cast<double>(answer({due->first, poller.Port}));
        poller.Waiting.reset();
        if (std::exchange(poller.IsChange, false))
            continue;
        poller.Share = ShareAt(poller, now) - 1;
        poller.ShareTime = now;
        poller.LastAnswered = now;
    }
}

PollAnswerQueue::Pollers::iterator PollAnswerQueue::NextDue(TimePoint now) {
    auto next = m_pollers.end();
    const auto order = [&](const Poller& poller) { return std::pair(StandingOf(poller, now), *poller.Waiting); };
    for (auto entry = m_pollers.begin(); entry != m_pollers.end(); ++entry) {
        const Poller& poller = entry->second;
        if (poller.Waiting && (poller.IsChange || ShareAt(poller, now) >= 1) &&
            (next == m_pollers.end() || order(poller) < order(next->second)))
            next = entry;
    }
    return next;
}

void PollAnswerQueue::DropStale(TimePoint now) {
    for (auto entry = m_pollers.begin(); entry != m_pollers.end();) {
        Poller& poller = entry->second;
        if (poller.Waiting && now - *poller.Waiting >= AnswerTime) {
            poller.Waiting.reset();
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
