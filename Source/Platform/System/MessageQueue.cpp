/*
 * Runs a thread's calls, watched descriptors and timers in one loop around epoll. Other threads
 * queue work under the lock and call Signal, which makes an eventfd readable and so ends the wait.
 * RunRound runs the work with the lock released, and Rearm then sets the eventfd and the alarm for
 * the next wait. A sender waits on its own thread's queue, where it still serves calls sent to it,
 * until Finish wakes it. Close drops what is left and lets waiting senders go.
 */
#include "Platform/System/MessageQueue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <utility>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>

namespace Platform {
namespace {

bool ControlPoll(const Descriptor& poll, int operation, int descriptor, std::uint32_t events,
                 MessageQueue::SourceId id = MessageQueue::SourceId::None) {
    // The id comes back with the event, and RunWatch looks the watch up by it. The signal and the
    // alarm carry None, as they serve just to end the wait.
    epoll_event event{.events = events, .data = {.u64 = static_cast<std::uint64_t>(id)}};
    return epoll_ctl(poll.Number(), operation, descriptor, &event) == 0;
}

/// The clock's zero stops the alarm. Setting it also takes back an alarm that has gone off.
void SetAlarm(const Descriptor& alarm, Clock::TimePoint time) {
    // Rounding down keeps the nanoseconds from being negative. 2.5 s becomes 2 s and 500,000,000
    // ns.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch());
    itimerspec setting{};
    setting.it_value = {.tv_sec = seconds.count(), .tv_nsec = (time.time_since_epoch() - seconds).count()};
    timerfd_settime(alarm.Number(), TFD_TIMER_ABSTIME, &setting, nullptr);
}

} // namespace

/// Lies on the stack of the sender, who may leave as soon as it has an outcome.
struct MessageQueue::SentCall {
    enum class Outcomes { Waiting, Ran, Dropped };

    // A reference is enough, because the sender stays in SendAndWait until there is an outcome.
    const Call& Run;
    std::shared_ptr<MessageQueue> Sender;
    std::atomic<Outcomes> Outcome = Outcomes::Waiting;

    void Finish(Outcomes outcome) {
        // Once Outcome is set, the sender may return and this object be gone. The copy keeps the
        // queue alive for Wake, and no member may be touched after the store.
        const auto sender = Sender;
        Outcome = outcome;
        sender->Wake();
    }
};

// A timer uses Period and Due, a watch uses Watched, which stays -1 for a timer. The two flags are
// guarded by the queue's lock, while Run is called without it.
struct MessageQueue::Source {
    std::function<void(Readiness)> Run;
    int Watched = -1;
    Clock::Duration Period{};
    Clock::TimePoint Due{};
    bool IsRunning = false;
    bool IsRemoved = false;
};

const std::shared_ptr<MessageQueue>& MessageQueue::Current() {
    struct Holder {
        std::shared_ptr<MessageQueue> Queue{new MessageQueue};
        // Other threads may hold the queue longer than its thread lives. Closing makes their later
        // posts fail and frees senders that still wait.
        ~Holder() { Queue->Close(); }
    };
    thread_local const Holder holder;
    return holder.Queue;
}

MessageQueue::MessageQueue()
    : m_poll(epoll_create1(EPOLL_CLOEXEC)),
      m_signal(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_alarm(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)),
      m_isOpen(ControlPoll(m_poll, EPOLL_CTL_ADD, m_signal.Number(), EPOLLIN) &&
               ControlPoll(m_poll, EPOLL_CTL_ADD, m_alarm.Number(), EPOLLIN)) {}

bool MessageQueue::IsOpen() const {
    const std::scoped_lock lock(m_lock);
    return m_isOpen;
}

bool MessageQueue::Post(Call call) {
    return PostLatest(0, std::move(call));
}

// Replaces the last queued call if it has the same key, so the order among different calls is
// kept. Keys 7, 7 leave one call; 7, 8, 7 leave three. Key 0 does not replace.
bool MessageQueue::PostLatest(std::uint64_t key, Call call) {
    const std::scoped_lock lock(m_lock);
    if (!m_isOpen)
        return false;
    // Swapping leaves the older call to be destroyed outside the lock, like every call.
    if (key != 0 && !m_posted.empty() && m_posted.back().Key == key)
        m_posted.back().Run.swap(call);
    else
        m_posted.push_back({key, std::move(call)});
    Signal();
    return true;
}

void MessageQueue::Discard(std::uint64_t key) {
    assert(key != 0);
    // Declared before the lock and so destroyed after it is released, together with the discarded
    // calls, whose destructors may use the queue.
    std::deque<PostedCall> all;
    const std::scoped_lock lock(m_lock);
    all.swap(m_posted);
    for (PostedCall& call : all) {
        if (call.Key != key)
            m_posted.push_back(std::move(call));
    }
}

bool MessageQueue::PostIdle(Call call) {
    const std::scoped_lock lock(m_lock);
    if (!m_isOpen)
        return false;
    m_idle.push_back({0, std::move(call)});
    Signal();
    return true;
}

// While it waits, the sender's thread runs nothing but calls sent to it. SendModal runs whole
// rounds instead, with posted calls, watches and timers.
bool MessageQueue::Send(const Call& call) {
    return SendAndWait(call, &MessageQueue::ServeSendsUntil);
}

bool MessageQueue::SendModal(const Call& call) {
    return SendAndWait(call, &MessageQueue::RunUntil);
}

bool MessageQueue::SendAndWait(const Call& call, void (MessageQueue::*wait)(const Condition&)) {
    if (!IsOpen())
        return false;
    // Waiting for our own thread would never end.
    if (IsCurrent()) {
        call();
        return true;
    }

    SentCall sent{.Run = call, .Sender = Current()};
    {
        // The queue may have closed since the first look. Once the call is listed under this lock,
        // either the loop runs it or Close drops it, so the sender gets an outcome.
        const std::scoped_lock lock(m_lock);
        if (!m_isOpen)
            return false;
        m_sent.push_back(&sent);
        Signal();
        // The receiver may itself be waiting in ServeSendsUntil, which the eventfd does not wake.
        m_changed.notify_all();
    }
    (*sent.Sender.*wait)([&] { return sent.Outcome != SentCall::Outcomes::Waiting; });
    return sent.Outcome == SentCall::Outcomes::Ran;
}

MessageQueue::SourceId MessageQueue::AddTimer(Clock::Duration period, Call call) {
    const auto timer = std::make_shared<Source>();
    timer->Run = [call = std::move(call)](Readiness) { call(); };
    timer->Period = period;
    timer->Due = Clock::Now() + period;

    const std::scoped_lock lock(m_lock);
    // A timer without a period would be due again at once and keep the loop from ever sleeping.
    if (!m_isOpen || period <= Clock::Duration::zero())
        return SourceId::None;
    const SourceId id{++m_lastSource};
    m_timers.emplace(id, timer);
    // Ends a wait that began without this timer, so that Rearm takes it into account.
    Signal();
    return id;
}

// Readiness is reported for as long as it lasts, so a call that leaves data unread is run again in
// the next round.
MessageQueue::SourceId MessageQueue::Watch(int descriptor, std::function<void(Readiness)> call) {
    const auto watch = std::make_shared<Source>();
    watch->Run = std::move(call);
    watch->Watched = descriptor;

    const std::scoped_lock lock(m_lock);
    const SourceId id{++m_lastSource};
    // The lock is held until the watch is in its table, so an event that comes at once still finds
    // it.
    if (!m_isOpen || !ControlPoll(m_poll, EPOLL_CTL_ADD, descriptor, EPOLLIN, id))
        return SourceId::None;
    m_watches.emplace(id, watch);
    return id;
}

// Ask for this just while there is something to write: a descriptor with room is ready all the
// time and would keep the loop awake.
void MessageQueue::WatchWritable(SourceId watch, bool wanted) {
    const std::scoped_lock lock(m_lock);
    if (const auto found = m_watches.find(watch); found != m_watches.end() && !found->second->IsRemoved)
        ControlPoll(m_poll, EPOLL_CTL_MOD, found->second->Watched, wanted ? EPOLLIN | EPOLLOUT : EPOLLIN, watch);
}

// On another thread, this returns when the source's call has ended, so the caller must not hold a
// lock which that call needs. On the queue's own thread it does not wait, since a source may
// remove itself from within its call.
void MessageQueue::Remove(SourceId id) {
    // Outlives the lock, so that the last reference, and what the call captured, is let go after
    // unlocking.
    std::shared_ptr<Source> source;
    std::unique_lock lock(m_lock);
    auto& sources = m_timers.contains(id) ? m_timers : m_watches;
    const auto found = sources.find(id);
    if (found == sources.end())
        return;

    source = found->second;
    if (!std::exchange(source->IsRemoved, true) && source->Watched >= 0)
        ControlPoll(m_poll, EPOLL_CTL_DEL, source->Watched, 0);
    // A running source stays in its table until its call ends, so that a second remover waits for it too.
    if (!source->IsRunning)
        sources.erase(found);
    else if (!IsCurrent())
        m_changed.wait(lock, [&] { return !source->IsRunning; });
}

// Reaches both kinds of wait: the eventfd ends the one in epoll, and the changed count ends the
// one in ServeSendsUntil.
void MessageQueue::Wake() {
    const std::scoped_lock lock(m_lock);
    ++m_wakeCount;
    Signal();
    m_changed.notify_all();
}

void MessageQueue::Drain() {
    RunRound(false);
}

// The condition is looked at between rounds, so whoever makes it true from another thread must
// call Wake. A closed queue goes on serving sent calls alone.
void MessageQueue::RunUntil(const Condition& done) {
    while (!done()) {
        if (!IsOpen())
            return ServeSendsUntil(done);
        RunRound(true);
    }
}

void MessageQueue::ServeSendsUntil(const Condition& done) {
    assert(IsCurrent());
    for (;;) {
        std::unique_lock lock(m_lock);
        // Read before the condition, so that no wake is missed. If the count is 4 and Wake makes
        // it 5 just after done() gave false, the wait below sees the difference and returns at
        // once.
        const std::uint64_t wakeCount = m_wakeCount;
        lock.unlock();

        if (done())
            return;
        if (RunSentCall())
            continue;

        lock.lock();
        m_changed.wait(lock, [&] { return m_wakeCount != wakeCount || !m_sent.empty(); });
    }
}

void MessageQueue::Close() {
    assert(IsCurrent());
    std::unique_lock lock(m_lock);
    m_isOpen = false;
    // The contents move to locals, which are destroyed after the unlock below, since destroying a
    // call may run code that uses the queue.
    const auto sent = std::exchange(m_sent, {});
    const auto posted = std::exchange(m_posted, {});
    const auto idle = std::exchange(m_idle, {});
    const auto timers = std::exchange(m_timers, {});
    const auto watches = std::exchange(m_watches, {});
    for (const auto& [id, watch] : watches) {
        if (!watch->IsRemoved)
            ControlPoll(m_poll, EPOLL_CTL_DEL, watch->Watched, 0);
    }
    lock.unlock();

    for (SentCall* call : sent)
        call->Finish(SentCall::Outcomes::Dropped);
}

void MessageQueue::RunRound(bool block) {
    assert(IsCurrent());
    std::array<epoll_event, 32> events;
    // What does not fit in the array stays ready and is reported by the next wait. An interrupted
    // wait gives -1, which skips the watches but not the rest of the round.
    const int count = epoll_wait(m_poll.Number(), events.data(), events.size(), block ? -1 : 0);

    RunWaitingCalls(m_posted);
    for (int index = 0; index < count; ++index) {
        const epoll_event& event = events[static_cast<std::size_t>(index)];
        // Errors and hang-ups count as readable, so that the watcher reads and finds out for
        // itself.
        RunWatch(SourceId{event.data.u64}, {.Readable = (event.events & (EPOLLIN | EPOLLERR | EPOLLHUP)) != 0,
                                            .Writable = (event.events & EPOLLOUT) != 0});
    }
    RunWaitingCalls(m_idle);
    RunDueTimers();

    const std::scoped_lock lock(m_lock);
    Rearm();
}

bool MessageQueue::RunSentCall() {
    std::unique_lock lock(m_lock);
    if (m_sent.empty())
        return false;
    SentCall* call = m_sent.front();
    // Taken off before it runs, so that a call which itself waits and serves sent calls does not
    // meet itself again.
    m_sent.pop_front();
    lock.unlock();

    call->Run();
    call->Finish(SentCall::Outcomes::Ran);
    return true;
}

void MessageQueue::RunWaitingCalls(std::deque<PostedCall>& calls) {
    // Calls that come meanwhile wait for the next round, so that a stream of them cannot starve the timers.
    std::unique_lock lock(m_lock);
    // One sent and two posted calls give three turns. Sent calls go first, as their senders are
    // blocked, and one that arrives meanwhile takes a posted call's turn.
    for (std::size_t left = m_sent.size() + calls.size(); left > 0; --left) {
        if (!m_sent.empty()) {
            lock.unlock();
            RunSentCall();
        } else if (!calls.empty()) {
            // Moved out of the queue so that it both runs and is destroyed before the lock is
            // taken again.
            const Call call = std::move(calls.front().Run);
            calls.pop_front();
            lock.unlock();
            call();
        } else {
            return;
        }
        lock.lock();
    }
}

// Enters and leaves with the lock held but lets it go around the call, so iterators into the table
// are not to be trusted afterwards.
void MessageQueue::RunSource(std::unique_lock<std::mutex>& lock, SourceTable& table, SourceId id, Readiness readiness) {
    auto source = table.at(id);
    source->IsRunning = true;
    lock.unlock();
    source->Run(readiness);
    lock.lock();
    source->IsRunning = false;
    // Remove left the erasing to us. Erasing by id also does no harm when the table has been
    // emptied meanwhile.
    if (source->IsRemoved) {
        table.erase(id);
        m_changed.notify_all();
    }
    lock.unlock();
    // This may be the last reference, and what the call captured must not be destroyed under the
    // lock.
    source.reset();
    lock.lock();
}

void MessageQueue::RunWatch(SourceId id, Readiness readiness) {
    std::unique_lock lock(m_lock);
    // The watch may have been removed earlier in this round, or may be running further up the
    // stack when its call runs a round of its own.
    if (const auto found = m_watches.find(id); found != m_watches.end() && !found->second->IsRunning)
        RunSource(lock, m_watches, id, readiness);
}

void MessageQueue::RunDueTimers() {
    std::unique_lock lock(m_lock);
    for (auto next = m_timers.begin(); next != m_timers.end();) {
        const SourceId id = next->first;
        Source& timer = *next->second;
        if (const auto now = Clock::Now(); !timer.IsRunning && timer.Due <= now) {
            // Counted from now, so missed periods do not pile up. With a period of 10 ms, a timer
            // due at 100 but run at 135 runs once and is next due at 145.
            timer.Due = now + timer.Period;
            RunSource(lock, m_timers, id, {});
        }
        // Looks the place up anew, because the call may have added or removed timers.
        next = m_timers.upper_bound(id);
    }
}

// Needs the lock. The flag saves a system call while the eventfd is still readable from an earlier
// signal.
void MessageQueue::Signal() {
    if (!std::exchange(m_isSignalled, true))
        eventfd_write(m_signal.Number(), 1);
}

void MessageQueue::Rearm() {
    const auto now = Clock::Now();
    auto due = Clock::TimePoint::max();
    for (const auto& [id, timer] : m_timers) {
        // A clock that was held or released can have gone back.
        timer->Due = std::min(timer->Due, now + timer->Period);
        // RunDueTimers skips a running timer, so counting it here would keep an inner loop
        // spinning.
        if (!timer->IsRunning)
            due = std::min(due, timer->Due);
    }

    // Work that is left, or a timer already due, keeps the eventfd readable, and the next wait
    // returns at once.
    if (due <= now || !m_sent.empty() || !m_posted.empty() || !m_idle.empty()) {
        Signal();
    } else if (std::exchange(m_isSignalled, false)) {
        // Reading sets the eventfd back to 0; otherwise the next wait would not sleep.
        eventfd_t ignored = 0;
        eventfd_read(m_signal.Number(), &ignored);
    }

    // The alarm follows the system's clock, which says nothing about a held one, so it is stopped
    // while the clock is held.
    const auto alarmTime = due == Clock::TimePoint::max() || Clock::IsHeld() ? Clock::TimePoint() : due;
    if (std::exchange(m_alarmTime, alarmTime) != alarmTime)
        SetAlarm(m_alarm, alarmTime);
}

} // namespace Platform
