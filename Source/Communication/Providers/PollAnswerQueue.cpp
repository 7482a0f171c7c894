#include "Communication/Providers/PollAnswerQueue.h"

#include <algorithm>
#include <cassert>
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

/// The addresses remembered at once. When all of them are taken, a newcomer takes the place of one that sends no
/// levels: of one that has gone past its share lately, the one nearest to going past it again; or else of one that has
/// polled only once, the earliest; or else of one that has been silent for longer than a controller, the longest
/// silent. Past that it is dropped, as the others all poll like controllers.
constexpr std::size_t MaximumPollers = 1024;

/// A controller polls every 2.5 to 3 s, so one that has been silent for longer may have stopped.
constexpr auto ControllerSilence = 4s;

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

template <typename Key, typename Value>
void PollAnswerQueue::Order<Key, Value>::Move(Place& place, Value value, const std::optional<Key>& key) {
    if (!key) {
        if (place)
            m_entries.erase(*std::exchange(place, std::nullopt));
        return;
    }
    const Entry entry(*key, value);
    if (!place) {
        place = m_entries.insert(entry).first;
    } else if (**place != entry) {
        auto node = m_entries.extract(*place);
        node.value() = entry;
        place = m_entries.insert(std::move(node)).position;
    }
}

void PollAnswerQueue::Arrivals::Move(Place& place, std::uint32_t address, const std::optional<TimePoint>& time) {
    if (!time) {
        if (place)
            m_entries.erase(*std::exchange(place, std::nullopt));
        return;
    }
    const Entry entry(*time, address);
    if (place && **place == entry)
        return;
    assert(m_entries.empty() || m_entries.back().first <= *time);
    if (!place) {
        place = m_entries.insert(m_entries.end(), entry);
    } else {
        **place = entry;
        m_entries.splice(m_entries.end(), m_entries, *place);
    }
}

void PollAnswerQueue::Take(const Poll& poll) {
    const auto now = Platform::Clock::Now();
    Review(now);
    const std::uint32_t address = poll.Poller.Address;
    const bool hasPolledJustNow = m_justNow.Note(address);
    const bool hasPolledLately = m_lately.Note(address) || hasPolledJustNow;
    const auto [found, isNew] = Find(address, now);
    if (found == m_pollers.end())
        return LogCrowd(poll.Poller, now);

    Poller& poller = found->second;
    // An address that has lost its place, or found none, has polled before all the same, and one that did so a moment
    // ago polls faster than its share.
    poller.HasReturned = !isNew || hasPolledLately;
    if (isNew && hasPolledJustNow)
        poller.Pace = {0, now};
    if (isNew || now - poller.LastPoll >= ControllerSilence)
        poller.PollingSince = now;
    poller.Port = poll.Poller.Port;
    poller.WantsChanges = poll.WantsChanges;
    poller.SendsLevels = poll.SendsLevels;
    poller.LastPoll = now;
    // A flood that gets no answers still polls faster than a controller.
    if (poller.Pace.At(now) < 1)
        poller.LastOverShare = now;
    else
        poller.Pace.Spend(now);
    if (!poller.Waiting || poller.IsChange) {
        poller.IsChange = false;
        if (!poller.Waiting)
            poller.Waiting = now;
    }
    Arrange(address, poller, now);
}

std::pair<PollAnswerQueue::Pollers::iterator, bool> PollAnswerQueue::Find(std::uint32_t address, TimePoint now) {
    if (const auto found = m_pollers.find(address); found != m_pollers.end())
        return {found, false};
    const Poller newcomer{.Address = address, .Share = {ShareBurst, now}, .Pace = {ShareBurst, now}, .LastPoll = now};
    if (m_pollers.size() < MaximumPollers)
        return {m_pollers.emplace(address, newcomer).first, true};

    const auto leaving = FindLeaving(now);
    if (!leaving)
        return {m_pollers.end(), false};
    // In a flood, places change hands all the time, so the newcomer takes the leaving one's memory with its place.
    auto node = m_pollers.extract(*leaving);
    Poller& poller = node.mapped();
    if (poller.Waiting && !poller.IsChange)
        LogCrowd({*leaving, poller.Port}, now);
    const Places places = poller.In;
    poller = newcomer;
    poller.In = places;
    node.key() = address;
    return {m_pollers.insert(std::move(node)).position, true};
}

std::optional<std::uint32_t> PollAnswerQueue::FindLeaving(TimePoint now) const {
    // A controller keeps its pace, and a flood that polls faster goes past its share sooner or later.
    if (const auto* overShare = m_overShare.First())
        return overShare->second;
    if (const auto* once = m_firstPolls.First())
        return once->second;
    if (const auto* silent = m_returned.First(); silent && now - silent->first >= ControllerSilence)
        return silent->second;
    return std::nullopt;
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

PollAnswerQueue::TimePoint PollAnswerQueue::Allowance::WholeAt() const {
    return Time + std::chrono::ceil<Duration>((1 - Value) * std::chrono::duration<double>(ShareInterval));
}

PollAnswerQueue::TimePoint PollAnswerQueue::Allowance::EmptyAt() const {
    return Time - std::chrono::floor<Duration>(Value * std::chrono::duration<double>(ShareInterval));
}

PollAnswerQueue::Standings PollAnswerQueue::StandingOf(const Poller& poller, TimePoint now) {
    if (poller.SendsLevels)
        return Standings::SendsLevels;
    if (IsWithin(poller.LastOverShare, now, StandingMemory))
        return Standings::OverShare;
    if (IsWithin(poller.LastAnswered, now, StandingMemory))
        return Standings::Known;
    return poller.HasReturned ? Standings::KeepsToShare : Standings::FirstPoll;
}

PollAnswerQueue::TimePoint PollAnswerQueue::SeniorityOf(const Poller& poller) {
    const TimePoint known = poller.KnownSince.value_or(TimePoint::max());
    return poller.LastOverShare ? std::max(known, *poller.LastOverShare + StandingMemory) : known;
}

void PollAnswerQueue::AnswerDue(const Answer& answer) {
    const auto now = Platform::Clock::Now();
    Review(now);
    Refill(now);
    while (const auto* due = m_due.First()) {
        const Standings standing = due->first.first;
        const double floor = standing > Standings::Known ? Reserve : 0;
        if (m_budget <= floor)
            break;
        const std::uint32_t address = due->second;
        Poller& poller = m_pollers.find(address)->second;
        // A change is of use for as long as a poll's answer; the answer to polls, for the latest of them.
        const TimePoint until = (poller.IsChange ? *poller.Waiting : poller.LastPoll) + AnswerTime;
        m_budget -= static_cast<double>(
            answer({.Poller = {address, poller.Port}, .Until = until, .HasPolledBefore = poller.HasReturned}));
        poller.Waiting.reset();
        if (!std::exchange(poller.IsChange, false)) {
            poller.Share.Spend(now);
            if (!IsWithin(poller.LastAnswered, now, StandingMemory))
                poller.KnownSince = now;
            poller.LastAnswered = now;
        }
        Arrange(address, poller, now);
    }
}

void PollAnswerQueue::Review(TimePoint now) {
    while (const auto* review = m_reviews.First()) {
        if (review->first > now)
            return;
        Poller& poller = *review->second;
        const auto entry = m_pollers.find(poller.Address);
        if (poller.Waiting && now - *poller.Waiting >= AnswerTime) {
            // A poll that came while this one waited is still waited for, and waits on from when it came.
            const bool isWaitedFor = !poller.IsChange && now - poller.LastPoll < AnswerTime;
            poller.Waiting = isWaitedFor ? std::optional(poller.LastPoll) : std::nullopt;
            poller.IsChange = false;
            m_dropped({entry->first, poller.Port}, "it could not be answered within 3 s");
        }
        if (!poller.Waiting && now - poller.LastPoll >= ListenerMemory)
            Forget(entry);
        else
            Arrange(entry->first, poller, now);
    }
}

void PollAnswerQueue::Arrange(std::uint32_t address, Poller& poller, TimePoint now) {
    const Standings standing = StandingOf(poller, now);
    const bool isDue = poller.Waiting && (poller.IsChange || poller.Share.At(now) >= 1);
    const auto dueKey = [&] {
        if (standing == Standings::Known)
            return DueKey(standing, SeniorityOf(poller));
        return DueKey(standing, standing == Standings::KeepsToShare ? poller.PollingSince : *poller.Waiting);
    };
    m_due.Move(poller.In.Due, address, isDue ? std::optional(dueKey()) : std::nullopt);

    const auto only = [](bool is, auto key) { return is ? std::optional(key) : std::nullopt; };
    const PaceKey pace(TimePoint() - poller.Pace.EmptyAt(), poller.LastPoll);
    const bool mayLeave = !poller.SendsLevels;
    m_overShare.Move(poller.In.OverShare, address, only(standing == Standings::OverShare, pace));
    m_firstPolls.Move(poller.In.FirstPoll, address, only(mayLeave && !poller.HasReturned, poller.LastPoll));
    m_returned.Move(poller.In.Returned, address, only(mayLeave && poller.HasReturned, poller.LastPoll));

    // A review that comes before it is needed only looks again, which costs less than moving it at every change.
    const TimePoint review = NextReview(poller, now);
    if (const auto& place = poller.In.Review; !place || (*place)->first <= now || (*place)->first > review)
        m_reviews.Move(poller.In.Review, &poller, review);
}

PollAnswerQueue::TimePoint PollAnswerQueue::NextReview(const Poller& poller, TimePoint now) {
    TimePoint next = TimePoint::max();
    const auto consider = [&](TimePoint time) {
        if (time > now)
            next = std::min(next, time);
    };
    if (poller.Waiting) {
        consider(*poller.Waiting + AnswerTime);
        if (!poller.IsChange && poller.Share.At(now) < 1)
            consider(std::max(poller.Share.WholeAt(), now + 1ms));
    } else {
        // An address that was told of a change may have stopped polling before it.
        consider(std::max(poller.LastPoll + ListenerMemory, now + 1ms));
    }
    if (poller.LastAnswered)
        consider(*poller.LastAnswered + StandingMemory);
    if (poller.LastOverShare)
        consider(*poller.LastOverShare + StandingMemory);
    return next;
}

void PollAnswerQueue::Forget(Pollers::iterator entry) {
    const std::uint32_t address = entry->first;
    Places& places = entry->second.In;
    m_due.Move(places.Due, address, std::nullopt);
    m_reviews.Move(places.Review, &entry->second, std::nullopt);
    m_overShare.Move(places.OverShare, address, std::nullopt);
    m_firstPolls.Move(places.FirstPoll, address, std::nullopt);
    m_returned.Move(places.Returned, address, std::nullopt);
    m_pollers.erase(entry);
}

void PollAnswerQueue::Refill(TimePoint now) {
    m_budget = std::min(BudgetCapacity, m_budget + Seconds(now - m_budgetTime) * PacketsPerSecond);
    m_budgetTime = now;
}

void PollAnswerQueue::TakeChange() {
    const auto now = Platform::Clock::Now();
    Review(now);
    for (auto& [address, poller] : m_pollers) {
        if (poller.WantsChanges && IsWithin(poller.LastAnswered, now, ListenerMemory) && !poller.Waiting) {
            poller.Waiting = now;
            poller.IsChange = true;
            Arrange(address, poller, now);
        }
    }
}

} // namespace Communication::Providers
