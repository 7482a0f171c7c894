/*
 * Exercises a thread's message queue: the order in which Drain runs its work, the descriptor that
 * tells poll of work, and calls to a thread that has ended. Tests remove their timers, which could
 * otherwise fire in a later test on the same thread.
 */
#include "Platform/System/MessageQueue.h"

#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

#include <future>

#include <poll.h>

namespace Platform {
namespace {

using namespace std::chrono_literals;

// A wait of 0 returns at once. A timeout and a failed poll both count as no work.
bool HasWork(const MessageQueue& queue, int waitMilliseconds = 0) {
    pollfd descriptor{.fd = queue.PollDescriptor(), .events = POLLIN, .revents = 0};
    return poll(&descriptor, 1, waitMilliseconds) == 1;
}

TEST(MessageQueue, RunsPostsThenIdleCallsThenTimersAndKeepsTheNewestOfARun) {
    Tests::SteppedClock clock;
    MessageQueue& queue = *MessageQueue::Current();
    std::string calls;
    const auto note = [&](char name) { return [&calls, name] { calls += name; }; };

    const auto timer = queue.AddTimer(5ms, note('T'));
    clock.Step(5ms);
    queue.PostIdle(note('I'));
    queue.PostLatest(1, note('a'));
    // Replaces a, which directly precedes it under the same number. The Post that follows ends the
    // run, so c is kept beside b. The call that adds L runs in the first Drain, but L itself waits
    // for the second.
    queue.PostLatest(1, note('b'));
    queue.Post([&] { queue.Post(note('L')); });
    queue.PostLatest(1, note('c'));
    queue.PostLatest(2, note('x'));
    queue.Discard(2);
    queue.Drain();
    EXPECT_EQ(calls, "bcIT");

    EXPECT_TRUE(HasWork(queue));
    queue.Drain();
    EXPECT_EQ(calls, "bcITL");
    EXPECT_FALSE(HasWork(queue));

    clock.Step(5ms);
    // The timer is due again after the step, yet removal keeps it from running.
    queue.Remove(timer);
    queue.Drain();
    EXPECT_EQ(calls, "bcITL");
}

TEST(MessageQueue, ItsDescriptorWakesAnotherLoopForATimer) {
    MessageQueue& queue = *MessageQueue::Current();
    int calls = 0;
    const auto timer = queue.AddTimer(2ms, [&] { ++calls; });
    // The minute is just a bound for a timer that never fires. A Drain that ran the timer twice
    // could take the count past 3.
    while (calls < 3 && HasWork(queue, 60000))
        queue.Drain();
    EXPECT_EQ(calls, 3);
    queue.Remove(timer);
}

TEST(MessageQueue, ASendFailsWhenItsThreadEndsWithoutServingIt) {
    std::promise<std::shared_ptr<MessageQueue>> made;
    const std::jthread thread([&] {
        made.set_value(MessageQueue::Current());
        // Wakes for the first Send and ends without a Drain, so that Send must give up instead of
        // waiting for ever. The later calls find the thread ending or gone; the shared pointer
        // keeps the queue itself alive.
        HasWork(*MessageQueue::Current(), 60000);
    });
    const auto queue = made.get_future().get();

    EXPECT_FALSE(queue->Send([] { FAIL(); }));
    EXPECT_FALSE(queue->Send([] { FAIL(); }));
    EXPECT_FALSE(queue->Post([] { FAIL(); }));
}

} // namespace
} // namespace Platform
