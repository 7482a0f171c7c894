/*
 * A background thread sleeps until the running test's deadline, while the test events move that
 * deadline under a shared mutex and wake the thread. If the deadline passes unchanged, the thread
 * prints the test's name and all stacks, then aborts the program.
 */
#include "Tests/Support/Watchdog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/prctl.h>
#include <unistd.h>

namespace Tests {

namespace {
std::atomic<Watchdog*> s_watchdog = nullptr;
} // namespace

// The thread is the last member, so all that Watch uses exists before it starts and outlives its
// join.
Watchdog::Watchdog() : m_thread([this](const std::stop_token& stop) { Watch(stop); }) {
    s_watchdog = this;
}

Watchdog::~Watchdog() {
    s_watchdog = nullptr;
}

void Watchdog::ExpectToRunFor(std::chrono::seconds duration) {
    Watchdog* const watchdog = s_watchdog;
    if (!watchdog)
        return;
    const std::scoped_lock lock(watchdog->m_mutex);
    // Counts from now, not from the test's start: 600 seconds allow 900 more.
    watchdog->m_deadline = std::chrono::steady_clock::now() + duration + Limit;
    watchdog->m_changed.notify_all();
}

void Watchdog::PrintStacks() {
    // What every thread waits for tells why the test hangs; a debugger tells it, where there is one.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    // The time limit keeps a stuck debugger from holding up the abort. The order of the
    // redirections sends the stacks to standard error and drops the debugger's own messages.
    const std::string command =
        "timeout 60 gdb -p " + std::to_string(getpid()) + " -batch -nx -ex 'thread apply all bt' 1>&2 2>/dev/null";
    std::ignore = std::system(command.c_str());
}

void Watchdog::OnTestStart(const testing::TestInfo& test) {
    const std::scoped_lock lock(m_mutex);
    m_test = std::string(test.test_suite_name()) + "." + test.name();
    m_start = std::chrono::steady_clock::now();
    m_deadline = m_start + Limit;
    m_changed.notify_all();
}

void Watchdog::OnTestEnd(const testing::TestInfo&) {
    const std::scoped_lock lock(m_mutex);
    // An empty name means that no test runs, and Watch then waits without a deadline.
    m_test.clear();
    m_changed.notify_all();
}

void Watchdog::Watch(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        if (m_test.empty()) {
            m_changed.wait(lock, stop, [&] { return !m_test.empty(); });
            continue;
        }
        // Any start, end or extension gives a new deadline.
        const auto deadline = m_deadline;
        // False means that the deadline passed or a stop was requested, so the stop is checked
        // separately. The lock stays held through the report, which keeps the test's name from
        // changing.
        if (m_changed.wait_until(lock, stop, deadline, [&] { return m_deadline != deadline || m_test.empty(); }) ||
            stop.stop_requested())
            continue;
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_start);
        std::fprintf(stderr, "%s has not ended after %lld seconds.\n", m_test.c_str(),
                     static_cast<long long>(seconds.count()));
        std::fflush(stderr);
        PrintStacks();
        std::abort();
    }
}

} // namespace Tests
