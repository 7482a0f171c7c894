#include "Tests/Support/Folders.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

/// Ends the program, naming the test, when one test runs for far longer than any should, so that a test which waits
/// for ever tells which it is instead of running into the time limit of the whole program.
class Watchdog : public testing::EmptyTestEventListener {
public:
    static constexpr std::chrono::seconds Limit{300};

    Watchdog() : m_thread([this](const std::stop_token& stop) { Watch(stop); }) {}

private:
    void OnTestStart(const testing::TestInfo& test) override {
        const std::scoped_lock lock(m_mutex);
        m_test = std::string(test.test_suite_name()) + "." + test.name();
        m_deadline = std::chrono::steady_clock::now() + Limit;
        m_changed.notify_all();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        const std::scoped_lock lock(m_mutex);
        m_test.clear();
        m_changed.notify_all();
    }

    void Watch(const std::stop_token& stop) {
        std::unique_lock lock(m_mutex);
        while (!stop.stop_requested()) {
            if (m_test.empty()) {
                m_changed.wait(lock, stop, [&] { return !m_test.empty(); });
                continue;
            }
            const std::string test = m_test;
            if (!m_changed.wait_until(lock, stop, m_deadline, [&] { return m_test != test; }) && m_test == test) {
                std::fprintf(stderr, "%s has not ended after %d seconds.\n", test.c_str(), int(Limit.count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::string m_test;
    std::chrono::steady_clock::time_point m_deadline;
    std::jthread m_thread;
};

} // namespace

/// Gives every test program settings of its own. It is weak so that benchmarks can use the test support too.
__attribute__((weak)) int main(int argc, char** argv) {
    const Tests::TemporaryFolder settings;
    setenv("XDG_CONFIG_HOME", settings.Path().c_str(), true);

    testing::InitGoogleMock(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    Watchdog watchdog;
    listeners.Append(&watchdog);
    const int result = RUN_ALL_TESTS();
    listeners.Release(&watchdog);
    return result;
}
