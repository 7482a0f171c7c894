#pragma once

#include "Platform/System/Clock.h"
#include "Platform/System/Descriptor.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace Platform {

/// The calls that wait for one thread. They run there in this order: sent calls, posted calls, ready descriptors, idle
/// calls, timers. Its lock is a leaf and is free during every call.
class MessageQueue {
public:
    using Call = std::function<void()>;
    using Condition = std::function<bool()>;

    /// Names a timer or a watch. None is given twice.
    enum class SourceId : std::uint64_t { None = 0 };

    /// What a watched descriptor is ready for. An error or a hang-up counts as readable.
    struct Readiness {
        bool Readable = false;
        bool Writable = false;
    };

    /// The calling thread's queue, which is made at its first use and closed when the thread ends.
    static const std::shared_ptr<MessageQueue>& Current();

    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Any thread may use the following. Once the queue is closed they do nothing, and give false or `None`.

    /// False when the system had no descriptors left for the queue, or it was closed.
    bool IsOpen() const;

    /// Whether the calling thread is the queue's.
    bool IsCurrent() const { return std::this_thread::get_id() == m_thread; }

    bool Post(Call call);

    /// Posts, but takes the place of the last posted call if that has the same `key`, which is not 0. So a run of mouse
    /// moves comes down to the newest.
    bool PostLatest(std::uint64_t key, Call call);

    /// Drops the waiting calls that were posted with `key`.
    void Discard(std::uint64_t key);

    /// Posts a call that runs after the posted ones of its round, as a paint should.
    bool PostIdle(Call call);

    /// Runs `call` on the queue's thread and waits for it, serving the calls that are sent to the caller meanwhile.
    /// On the queue's own thread it is a direct call. False when it did not run.
    bool Send(const Call& call);

    /// As `Send`, but the caller goes on with all of its own queue while it waits: posts, timers and so frames.
    bool SendModal(const Call& call);

    /// Calls `call` whenever `period` has passed since its last call began. Missed calls are not made up for, and a
    /// timer is not called again from inside its own call.
    SourceId AddTimer(Clock::Duration period, Call call);

    /// Calls `call` for as long as `descriptor` is ready. `None` when the system refuses. Remove it before closing it.
    SourceId Watch(int descriptor, std::function<void(Readiness)> call);

    /// Whether a watch also reports that its descriptor is writable. At first it does not.
    void WatchWritable(SourceId watch, bool wanted);

    /// Ends a timer or a watch. On return it is not running on another thread and is never called again.
    void Remove(SourceId source);

    /// Makes a wait of the queue's thread look at its condition again.
    void Wake();

    // The rest is for the queue's own thread. All of it may be used from inside a call.

    /// Runs what is waiting now, and does not block.
    void Drain();

    /// Readable while `Drain` has something to do, timers included, so that another event loop can drive the queue.
    int PollDescriptor() const { return m_poll.Number(); }

    /// Runs calls as they come until `done` holds. A thread that makes it hold from outside calls `Wake` afterwards.
    void RunUntil(const Condition& done);

    /// As `RunUntil`, but runs sent calls only.
    void ServeSendsUntil(const Condition& done);

    /// Drops all that is waiting and refuses more. Those who wait in a send get false.
    void Close();

private:
    struct PostedCall {
        std::uint64_t Key = 0;
        Call Run;
    };
    struct SentCall;
    struct Source;
    using SourceTable = std::map<SourceId, std::shared_ptr<Source>>;

    MessageQueue();

    bool SendAndWait(const Call& call, void (MessageQueue::*wait)(const Condition&));
    void RunRound(bool block);
    bool RunSentCall();
    void RunWaitingCalls(std::deque<PostedCall>& calls);
    void RunSource(std::unique_lock<std::mutex>& lock, SourceTable& table, SourceId id, Readiness readiness);
    void RunWatch(SourceId id, Readiness readiness);
    void RunDueTimers();

    // These need the lock.
    void Signal();
    void Rearm();

    const std::thread::id m_thread = std::this_thread::get_id();
    Descriptor m_poll;
    Descriptor m_signal;
    Descriptor m_alarm;

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<SentCall*> m_sent;
    std::deque<PostedCall> m_posted;
    std::deque<PostedCall> m_idle;
    SourceTable m_timers;
    SourceTable m_watches;
    std::uint64_t m_lastSource = 0;
    std::uint64_t m_wakeCount = 0;
    Clock::TimePoint m_alarmTime;
    bool m_isSignalled = false;
    bool m_isOpen = false;

    Clock::StepListener m_stepListener{[this] { Wake(); }};
};

} // namespace Platform
