#pragma once

#include <atomic>

namespace Core::Concurrency {

/// A mutex for short sections that threads seldom contend. Taking a free one, and releasing one that no thread waits
/// for, are one atomic instruction each and no call; a thread that finds it taken sleeps until it is released. It is
/// not re-entrant. `std::scoped_lock` and `std::unique_lock` take it as they take a `std::mutex`.
class LeanMutex {
public:
    LeanMutex() = default;
    LeanMutex(const LeanMutex&) = delete;
    LeanMutex& operator=(const LeanMutex&) = delete;

    void lock() {
        if (!try_lock())
            LockContended();
    }

    bool try_lock() {
        int expected = Free;
        return m_state.compare_exchange_strong(expected, Taken, std::memory_order_acquire, std::memory_order_relaxed);
    }

    void unlock() {
        if (m_state.exchange(Free, std::memory_order_release) == Awaited)
            m_state.notify_one();
    }

private:
    static constexpr int Free = 0;
    static constexpr int Taken = 1;
    static constexpr int Awaited = 2; ///< Taken, and a thread may be asleep on it.

    void LockContended();

    std::atomic<int> m_state = Free;
};

} // namespace Core::Concurrency
