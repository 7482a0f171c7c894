#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Tests {

/// Ends the program, naming the test, when one test runs for far longer than any should, so that a test which waits
/// for ever tells which it is instead of running into the time limit of the whole program.
class Watchdog : public testing::EmptyTestEventListener {
public:
    static constexpr std::chrono::seconds Limit{300};

    Watchdog();
    ~Watchdog() override;
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    /// For a test that runs long by design: it is given `duration` and the usual limit from now on. Does nothing
    /// without a watchdog, as in a benchmark.
    static void ExpectToRunFor(std::chrono::seconds duration);

private:
    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;
    void Watch(const std::stop_token& stop);
    static void PrintStacks();

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::string m_test;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_deadline;
    std::jthread m_thread;
};

} // namespace Tests
