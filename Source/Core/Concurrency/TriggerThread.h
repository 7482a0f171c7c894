#pragma once

#include "Core/Concurrency/Thread.h"

#include <condition_variable>
#include <mutex>

namespace Core {

/// A thread that sleeps until it is triggered and then runs one tick.
class TriggerThread : public Thread {
public:
    using Thread::Thread;

    /// Any number of triggers during a tick give one further tick. Any thread may call it, with any lock held.
    void Trigger();

    /// Lets a running tick finish, and starts no other.
    void Stop() override;

protected:
    virtual void Tick() = 0;

    void Run() override;

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_isTriggered = false;
    bool m_isStopping = false;
};

} // namespace Core
