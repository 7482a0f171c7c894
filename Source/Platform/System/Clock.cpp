#include "Platform/System/Clock.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <time.h>

namespace Platform {
namespace {

constexpr Clock::TimePoint NotHeld = Clock::TimePoint::min();

constinit std::atomic<Clock::TimePoint> heldTime = NotHeld;

struct StepListeners {
    std::mutex Lock;
    std::vector<const std::function<void()>*> Wakers;
};

StepListeners& Listeners() {
    static StepListeners listeners;
    return listeners;
}

} // namespace

Clock::TimePoint Clock::Now() {
    const TimePoint held = heldTime;
    return held == NotHeld ? std::chrono::steady_clock::now() : held;
}

std::uint32_t Clock::TickCount() {
    const TimePoint held = heldTime;
    if (held == NotHeld) {
        // The steady clock's own source, read without the library's wrapper, since every command to a fixture's
        // mechanics reads the time. It never reads below 0, where the milliseconds are the floor of the nanoseconds.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1'000'000);
    }
    return static_cast<std::uint32_t>(std::chrono::floor<std::chrono::milliseconds>(held.time_since_epoch()).count());
}

void Clock::Hold(TimePoint time) {
    heldTime = time;
    const std::scoped_lock lock(Listeners().Lock);
    for (const auto* wake : Listeners().Wakers)
        (*wake)();
}

void Clock::Release() {
    Hold(NotHeld);
}

bool Clock::IsHeld() {
    return heldTime.load() != NotHeld;
}

Clock::StepListener::StepListener(std::function<void()> wake) : m_wake(std::move(wake)) {
    const std::scoped_lock lock(Listeners().Lock);
    Listeners().Wakers.push_back(&m_wake);
}

Clock::StepListener::~StepListener() {
    const std::scoped_lock lock(Listeners().Lock);
    std::erase(Listeners().Wakers, &m_wake);
}

} // namespace Platform
