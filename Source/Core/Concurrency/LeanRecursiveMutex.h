#pragma once

#include "Core/Concurrency/LeanMutex.h"

namespace Core::Concurrency {

/// A `LeanMutex` that the thread that holds it may take again; it is free once every lock has been released. Taking
/// and releasing it cost a few instructions more than the plain one, and no call.
class LeanRecursiveMutex {
public:
    LeanRecursiveMutex() = default;
    LeanRecursiveMutex(const LeanRecursiveMutex&) = delete;
    LeanRecursiveMutex& operator=(const LeanRecursiveMutex&) = delete;

    void lock() {
        if (HeldHere()) {
            ++m_depth;
            return;
        }
        m_mutex.lock();
        Own();
    }

    bool try_lock() {
        if (HeldHere()) {
            ++m_depth;
            return true;
        }
        if (!m_mutex.try_lock())
            return false;
        Own();
        return true;
    }

    void unlock() {
        if (--m_depth > 0)
            return;
        m_owner.store(nullptr, std::memory_order_relaxed);
        m_mutex.unlock();
    }

private:
    /// Tells the threads apart by a variable that each has its own of.
    static const void* ThisThread() {
        static thread_local const char mark = 0;
        return &mark;
    }

    /// Only the holder ever finds its own mark, since it clears the mark before it lets go.
    bool HeldHere() const { return m_owner.load(std::memory_order_relaxed) == ThisThread(); }

    void Own() {
        m_owner.store(ThisThread(), std::memory_order_relaxed);
        m_depth = 1;
    }

    LeanMutex m_mutex;
    unsigned m_depth = 0; ///< Used by the holder only.
    std::atomic<const void*> m_owner = nullptr;
};

} // namespace Core::Concurrency
