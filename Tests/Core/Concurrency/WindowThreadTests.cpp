/*
 * Checks threads that run a message queue along with frames, timers and sockets. Most tests post
 * work to such a thread and then wait for its queue to go round, or for a condition to come true.
 * Where exact times matter, a stepped clock replaces real time and moves only when the test says
 * so. Removing a handler is expected to wait for its running call, which lets tests keep handlers
 * on the stack.
 */
#include "Core/Concurrency/EventManager.h"

#include "Platform/System/Socket.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

#include <latch>

namespace Core {
namespace {

using namespace std::chrono_literals;
using Platform::MessageQueue;

/// Returns after a whole round of the queue, timers included, has run.
void Settle(const WindowThread& thread) {
    // The first idle call may land in a round that is already under way; the second then follows a
    // complete one.
    for (int round = 0; round < 2; ++round) {
        // Shared with the callback, which may still be inside count_down when the waiting thread
        // returns and drops its own reference.
        const auto reached = std::make_shared<std::latch>(1);
        thread.Queue()->PostIdle([reached] { reached->count_down(); });
        reached->wait();
    }
}

struct CountingWindow final : WindowThread::FrameHandler {
    void OnFrame() override { ++Frames; }
    std::atomic<int> Frames = 0;
};

TEST(WindowThread, PacesFramesAndMakesUpForNone) {
    Tests::SteppedClock clock;
    CountingWindow window;
    const auto thread = WindowThread::Create("Views");
    thread->AddWindow(&window);

    // A frame is not yet due after 16 ms but is after 17. The 100 ms step gives one frame rather
    // than five, and the next is again due 17 ms after that one.
    for (const auto& [step, frames] : {std::pair{16ms, 0}, {1ms, 1}, {100ms, 2}, {16ms, 2}, {1ms, 3}}) {
        clock.Step(step);
        Settle(*thread);
        EXPECT_EQ(window.Frames, frames);
    }
    thread->RemoveWindow(&window);
    clock.Step(1s);
    Settle(*thread);
    EXPECT_EQ(window.Frames, 3);
}

TEST(WindowThread, TwoThreadsMaySendToEachOther) {
    const auto main = MessageQueue::Current();
    const auto thread = WindowThread::Create("Views");
    int onMain = 0;
    int onThread = 0;
    for (int round = 0; round < 200; ++round) {
        // While this thread waits in Send below, the other one sends back to it. Both finish only
        // because a waiting Send still runs the calls that come in.
        thread->Queue()->Post([&] { main->Send([&] { ++onMain; }); });
        EXPECT_TRUE(thread->Queue()->Send([&] { ++onThread; }));
    }
    thread->Stop();
    EXPECT_EQ(onMain, 200);
    EXPECT_EQ(onThread, 200);
    EXPECT_FALSE(thread->Queue()->Send([] {}));
}

TEST(WindowThread, FramesAndPostsGoOnDuringAModalCall) {
    const auto main = MessageQueue::Current();
    CountingWindow window;
    const auto thread = WindowThread::Create("Views");
    thread->AddWindow(&window);

    bool stayedLive = false;
    const auto dialog = [&] {
        // The other thread is inside SendModal at this point, so this returns only if its queue
        // still handles posts.
        Settle(*thread);
        const int frames = window.Frames;
        stayedLive = Tests::Eventually([&] { return window.Frames > frames + 1; });
    };
    thread->Queue()->Post([&] { EXPECT_TRUE(main->SendModal(dialog)); });
    // Runs this thread's queue, without which the dialog could not be called.
    main->RunUntil([&] { return stayedLive; });
}

struct ScriptedTimer final : EventManager::TimerHandler {
    void OnTimer(std::uint32_t id) override { Script(id); }
    std::function<void(std::uint32_t)> Script;
};

TEST(EventManager, ATimerThatIsRemovedWhileDueIsNotCalled) {
    Tests::SteppedClock clock;
    const auto events = EventManager::Create("Probe");
    std::vector<std::uint32_t> called;
    ScriptedTimer timer;
    timer.Script = [&](std::uint32_t id) {
        called.push_back(id);
        events->RemoveTimer(&timer, 1);
        // Timer 2 falls due in the same round as timer 1, yet it must be skipped once removed.
        // Timer 3 is called in both rounds, which gives 1, 3, 3.
        events->RemoveTimer(&timer, 2);
    };
    for (const std::uint32_t id : {1, 2, 3})
        EXPECT_TRUE(events->AddTimer(&timer, id, 50));
    // A round reads the clock for each timer, so the clock moves on the thread itself, between two rounds.
    for (int step = 0; step < 2; ++step) {
        events->Queue()->Post([&] { clock.Step(50ms); });
        Settle(*events);
    }
    events->RemoveTimer(&timer, 3);
    EXPECT_THAT(called, testing::ElementsAre(1, 3, 3));
}

TEST(EventManager, RemovalWaitsForTheRunningCall) {
    const auto events = EventManager::Create("Probe");
    std::atomic<bool> isInside = false;
    ScriptedTimer timer;
    timer.Script = [&](std::uint32_t) {
        isInside = true;
        // Keeps the call open long enough for RemoveTimer to arrive in the middle of it.
        std::this_thread::sleep_for(20ms);
        isInside = false;
    };
    events->AddTimer(&timer, 1, 1);
    EXPECT_TRUE(Tests::Eventually([&] { return isInside.load(); }));
    events->RemoveTimer(&timer, 1);
    EXPECT_FALSE(isInside);
}

TEST(EventManager, ReportsRefusalsAndSocketsThatWereLeft) {
    struct Deaf final : EventManager::SocketHandler {
    } handler;
    const auto complaint = testing::Contains("Core::EventManager::~EventManager : Registered sockets left!");
    Tests::CapturedLog log;
    const Platform::Socket closed;
    const Platform::Socket open(Platform::Socket::Kinds::Datagram);

    // The manager is a temporary and is destroyed at the end of this statement, so any complaint
    // is in the log by the next line. A refused socket leaves nothing registered.
    EXPECT_FALSE(EventManager::Create("Probe")->AddSocket(&handler, closed));
    EXPECT_THAT(log.Take(), testing::Not(complaint));
    EXPECT_TRUE(EventManager::Create("Probe")->AddSocket(&handler, open));
    EXPECT_THAT(log.Take(), complaint);
}

} // namespace
} // namespace Core
