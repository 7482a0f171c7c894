#pragma once

#include <chrono>
#include <thread>

namespace Tests {

/// Waits for what another thread is about to do. The limit is generous, as it only ends a test that has failed.
template <typename Condition>
[[nodiscard]] bool Eventually(Condition condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Tests
