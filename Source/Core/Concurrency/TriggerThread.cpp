#include "Core/Concurrency/TriggerThread.h"

namespace Core {

void TriggerThread::Trigger() {
    const std::scoped_lock lock(m_lock);
    m_isTriggered = true;
    m_changed.notify_one();
}

void TriggerThread::Stop() {
    std::unique_lock lock(m_lock);
    m_isStopping = true;
    m_changed.notify_one();
    lock.unlock();

    Thread::Stop();

    lock.lock();
    m_isStopping = false;
    m_isTriggered = false;
}

void TriggerThread::Run() {
    for (;;) {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_isTriggered || m_isStopping; });
        if (m_isStopping)
            return;
        m_isTriggered = false;
        lock.unlock();
        Tick();
    }
}

} // namespace Core
