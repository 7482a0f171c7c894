/*
 * Checks how threads start and stop, how triggers merge into ticks, and how a shared pool of
 * workers runs jobs and index ranges. Pool tests start the pool, dispatch jobs that count down a
 * pending counter, wait for that counter and stop the pool again, because the pool is static and
 * would otherwise carry over into the next test. Latches and semaphores hold jobs at known points,
 * so that the outcomes do not hang on timing.
 */
#include "Core/Concurrency/TriggerThread.h"
#include "Core/Concurrency/WorkerThread.h"

#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Eventually.h"

#include <gmock/gmock.h>

#include <latch>
#include <mutex>
#include <semaphore>
#include <set>
#include <thread>

namespace Core {
namespace {

using Concurrency::WorkerThread;
using testing::ElementsAre;
using testing::MatchesRegex;

TEST(Thread, HasEndedWhenItsStartFails) {
    struct Refusing final : Thread {
        using Thread::Thread;
        bool OnStart() override { return false; }
        void Run() override { FAIL(); }
    };
    Tests::CapturedLog log;
    Refusing thread("Probe");

    // A refused start still logs both the start and the stop of the thread, but Run is not reached
    // and no registration remains.
    EXPECT_FALSE(thread.Start());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(Thread::GetRegisteredThreadCount(), 0u);
    EXPECT_THAT(log.Take(),
                ElementsAre(MatchesRegex("Core::Thread::ThreadProcInternal : Probe thread \\([0-9]+\\) started"),
                            MatchesRegex(".* : Probe thread \\([0-9]+\\) stopped")));
}

TEST(TriggerThread, TriggersDuringATickGiveOneMore) {
    struct Counting final : TriggerThread {
        using TriggerThread::TriggerThread;
        void Tick() override {
            if (++Ticks == 1) {
                // Triggers are not counted: three of them during the first tick leave a single
                // further tick, which makes two in total.
                for (int trigger = 0; trigger < 3; ++trigger)
                    Trigger();
            }
        }
        std::atomic<int> Ticks = 0;
    };
    Counting thread("Probe");
    ASSERT_TRUE(thread.Start());
    thread.Trigger();
    // Lets the second tick come before Stop, which might otherwise overtake it.
    EXPECT_TRUE(Tests::Eventually([&] { return thread.Ticks >= 2; }));
    thread.Stop();
    EXPECT_EQ(thread.Ticks, 2);
}

TEST(WorkerThread, RunsJobsAtOnceWithoutWorkersAndOnAWorker) {
    int pending = 0;
    std::thread::id outer;
    std::thread::id inner;
    // Without a pool the job has run by the time Dispatch returns, so no Wait is needed.
    WorkerThread::Dispatch(&pending, [&] { outer = std::this_thread::get_id(); });
    EXPECT_EQ(outer, std::this_thread::get_id());

    WorkerThread::StartPool(16);
    EXPECT_EQ(WorkerThread::GetWorkerCount(), 8u);
    WorkerThread::Dispatch(&pending, [&] {
        // The nested job must have finished when this returns, because the next line copies its
        // result. Otherwise outer would stay an empty thread id, which the last check catches.
        WorkerThread::Dispatch(nullptr, [&] { inner = std::this_thread::get_id(); });
        outer = inner;
    });
    WorkerThread::Wait(pending);
    EXPECT_NE(outer, std::this_thread::get_id());
    EXPECT_NE(outer, std::thread::id());
    WorkerThread::StopPool();
}

TEST(WorkerThread, TheSeventeenthJobWaitsForASlot) {
    WorkerThread::StartPool(2);
    std::counting_semaphore<> permits(0);
    std::atomic<int> finished = 0;
    const auto job = [&] {
        permits.acquire();
        ++finished;
    };
    int pending = 0;
    // No permit exists yet, so two jobs block on the workers and the other fourteen wait behind
    // them, which takes up all sixteen slots.
    for (int index = 0; index < 16; ++index)
        WorkerThread::Dispatch(&pending, job);

    const std::jthread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        permits.release();
    });
    // Blocks until the releaser's single permit lets one job finish and free its slot, so exactly
    // one has finished on return.
    WorkerThread::Dispatch(&pending, job);
    EXPECT_EQ(finished, 1);

    permits.release(16);
    WorkerThread::Wait(pending);
    EXPECT_EQ(finished, 17);
    WorkerThread::StopPool();
}

TEST(WorkerThread, StoppingFinishesTheRunningJobAndDropsTheQueuedOne) {
    WorkerThread::StartPool(1);
    int pending = 0;
    std::latch running(1);
    bool hasFinished = false;
    WorkerThread::Dispatch(&pending, [&] {
        running.count_down();
        // The worker count drops to 0 while this job still runs, so StopPool lowers it before it
        // waits for the job.
        hasFinished = Tests::Eventually([] { return WorkerThread::GetWorkerCount() == 0; });
    });
    // Without this wait the first job might still be queued when the pool stops, and be dropped as
    // well.
    running.wait();
    WorkerThread::Dispatch(&pending, [] { FAIL(); });
    WorkerThread::StopPool();
    EXPECT_TRUE(hasFinished);
    // A dropped job is still taken off its counter, so a Wait on it would not hang.
    EXPECT_EQ(pending, 0);
}

TEST(WorkerThread, ALongRunOfIndicesIsSharedAndAShortOneStaysOnTheCaller) {
    WorkerThread::StartPool(4);
    const auto caller = std::this_thread::get_id();
    std::vector<std::atomic<int>> visits(1000);
    std::mutex lock;
    std::set<std::thread::id> threads;
    // Every thread waits at its first index until all five have come, or the test fails, so none can take the whole
    // run.
    std::atomic<int> arrived = 0;
    // 1000 indices in shares of at least 200 make five shares, one for each of the four workers
    // and one for the caller.
    WorkerThread::ForEachIndex(visits.size(), 200, [&](std::size_t index) {
        ++visits[index];
        std::unique_lock guard(lock);
        if (threads.insert(std::this_thread::get_id()).second) {
            // Released before the wait, or the other threads could not enter their ids and the
            // count would not reach five.
            guard.unlock();
            ++arrived;
            EXPECT_TRUE(Tests::Eventually([&] { return arrived == 5; }));
        }
    });
    EXPECT_EQ(threads.size(), 5u);
    EXPECT_TRUE(std::ranges::all_of(visits, [](const std::atomic<int>& count) { return count == 1; }));

    threads.clear();
    // 399 indices do not fill two shares of 200, so the caller keeps them. That is also why the
    // set needs no lock here.
    WorkerThread::ForEachIndex(399, 200, [&](std::size_t) { threads.insert(std::this_thread::get_id()); });
    EXPECT_EQ(threads, std::set{caller});
    WorkerThread::StopPool();
}

TEST(WorkerThread, ARunOfIndicesWaitsForNoWorkerThatIsBusyWithOtherJobs) {
    WorkerThread::StartPool(2);
    // With both workers held, and then with all sixteen slots taken too, the caller visits every index itself.
    for (const int jobs : {2, 16}) {
        std::counting_semaphore<> permits(0);
        std::atomic<int> running = 0;
        int pending = 0;
        for (int index = 0; index < jobs; ++index) {
            WorkerThread::Dispatch(&pending, [&] {
                ++running;
                permits.acquire();
            });
        }
        ASSERT_TRUE(Tests::Eventually([&] { return running == 2; }));

        std::atomic<bool> hasReturned = false;
        std::atomic<std::size_t> visits = 0;
        // Runs on its own thread so that a hang shows up as a failed check after 20 seconds rather
        // than stopping the test.
        std::jthread caller([&] {
            WorkerThread::ForEachIndex(1000, 100, [&](std::size_t) { ++visits; });
            hasReturned = true;
        });
        const bool returned = Tests::Eventually([&] { return hasReturned.load(); }, std::chrono::seconds(20));
        // Comes before the join, so that a caller which did wait for the workers can still end.
        permits.release(jobs);
        caller.join();
        WorkerThread::Wait(pending);
        EXPECT_TRUE(returned) << jobs;
        EXPECT_EQ(visits, 1000u) << jobs;
    }
    WorkerThread::StopPool();
}

} // namespace
} // namespace Core
