/*
 * Checks which handlers a pass calls while the list changes under it, from inside a callback or
 * from another thread. Handlers are plain integers or atomics that the callbacks record or count,
 * so the tests can see exactly who was called. Removal from another thread has to wait for a
 * running call, whereas removal from within a callback must not wait for itself.
 */
#include "Core/Concurrency/HandlerList.h"

#include "Tests/Support/Eventually.h"

#include <gmock/gmock.h>

#include <latch>
#include <numeric>

namespace Core::Concurrency {
namespace {

using testing::ElementsAre;

TEST(HandlerList, APassSkipsWhatWasRemovedOrAddedDuringIt) {
    // Enough to be indexed, and to be compacted under the pass.
    std::vector<int> handlers(200);
    std::iota(handlers.begin(), handlers.end(), 0);
    HandlerList<int> list;
    for (int& handler : handlers)
        list.Add(&handler);
    EXPECT_FALSE(list.Add(&handlers[150]));

    std::vector<int> called;
    list.Notify([&](int& handler) {
        called.push_back(handler);
        if (handler != 2)
            return;
        // This takes out the running handler, two already called and 195 still to come, so the
        // pass must go straight on to 198.
        for (int& other : std::span(handlers).first(198))
            EXPECT_TRUE(list.Remove(&other));
        // Goes to the end of the list but is left for the next pass, where 7 comes after 199.
        list.Add(&handlers[7]);
    });
    EXPECT_THAT(called, ElementsAre(0, 1, 2, 198, 199));

    called.clear();
    list.Notify([&](int handler) { called.push_back(handler); });
    EXPECT_THAT(called, ElementsAre(198, 199, 7));
    EXPECT_FALSE(list.Remove(&handlers[0]));
    EXPECT_TRUE(list.Any([](int handler) { return handler == 7; }));
}

TEST(HandlerList, AHandlerMayDestroyTheList) {
    auto list = std::make_unique<HandlerList<int>>();
    std::array<int, 2> calls{};
    list->Add(&calls[0]);
    list->Add(&calls[1]);
    list->Notify([&](int& handler) {
        ++handler;
        // The handler refers to calls, which outlives the list. The pass must end here without
        // touching the list again, so the second count stays 0.
        list.reset();
    });
    EXPECT_THAT(calls, ElementsAre(1, 0));
}

TEST(HandlerList, RemovalWaitsForTheCallOnAnotherThread) {
    HandlerList<int> list;
    int calls = 0;
    list.Add(&calls);
    std::latch entered(1);
    const std::jthread notifier([&] {
        list.Notify([&](int& handler) {
            entered.count_down();
            // Remove empties the list first and waits afterwards. If it returned without waiting,
            // the check below could still see 0 calls.
            EXPECT_TRUE(Tests::Eventually([&] { return list.IsEmpty(); }));
            ++handler;
        });
    });
    entered.wait();
    list.Remove(&calls);
    EXPECT_EQ(calls, 1);
}

TEST(HandlerList, AHandlerMayRemoveItselfOnTwoThreadsAtOnce) {
    HandlerList<std::atomic<int>> list;
    std::atomic<int> removals = 0;
    list.Add(&removals);
    std::latch bothInside(2);
    const auto notify = [&] {
        list.Notify([&](auto& handler) {
            // Holds both threads inside the callback before either removes. Only one removal
            // succeeds, and neither may wait for the other's call, or both would hang.
            bothInside.arrive_and_wait();
            handler += list.Remove(&handler);
        });
    };
    std::jthread other(notify);
    notify();
    other.join();
    EXPECT_EQ(removals, 1);
}

} // namespace
} // namespace Core::Concurrency
