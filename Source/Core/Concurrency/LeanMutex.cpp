#include "Core/Concurrency/LeanMutex.h"

namespace Core::Concurrency {

void LeanMutex::LockContended() {
    // A thread that takes the mutex here cannot tell whether others still sleep on it, so it leaves it marked as
    // awaited, and its release wakes one of them, if any.
    while (m_state.exchange(Awaited, std::memory_order_acquire) != Free)
        m_state.wait(Awaited, std::memory_order_relaxed);
}

} // namespace Core::Concurrency
