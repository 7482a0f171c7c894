#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Platform {

/// The program's one monotonic clock. Tests can hold it and move it by hand. Any thread may use it.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;
    using TimePoint = std::chrono::steady_clock::time_point;

    static TimePoint Now();

    /// Milliseconds that wrap after 49 days, so compare two counts by their unsigned difference.
    static std::uint32_t TickCount();

    /// Stops the clock at `time`, or moves the stopped clock there.
    static void Hold(TimePoint time);

    /// Lets the clock follow the system's again.
    static void Release();

    static bool IsHeld();

    /// Wakes a sleeper when the clock is held, moved or released, for as long as the object lives. A thread that waits
    /// for a time keeps one, and waits without a time-out while the clock is held.
    class StepListener {
    public:
        /// `wake` runs on the thread that moves the clock. It must not make or destroy a listener, and the owner must
        /// not hold a lock that `wake` takes while it makes or destroys this one.
        explicit StepListener(std::function<void()> wake);
        ~StepListener();

        StepListener(const StepListener&) = delete;
        StepListener& operator=(const StepListener&) = delete;

    private:
        std::function<void()> m_wake;
    };
};

} // namespace Platform
