/*
 * Checks that two mutexes exclude other threads, put a waiter to sleep and let it through on
 * release. The helpers work on either type through lock, try_lock and unlock. One helper expects
 * the calling thread to hold the mutex exactly once and releases that hold itself; the other
 * probes from a new thread and gives back what it takes.
 */
#include "Core/Concurrency/LeanMutex.h"
#include "Core/Concurrency/LeanRecursiveMutex.h"

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace Core::Concurrency {
namespace {

/// Has another thread ask for a mutex that this thread holds, and checks that it sleeps until the release.
template <typename Mutex>
void ExpectWaitsTillRelease(Mutex& mutex) {
    std::atomic<bool> taken = false;
    std::jthread waiter([&] {
        const std::scoped_lock lock(mutex);
        taken = true;
    });
    // Gives the waiter time to reach the lock. If it starts late, the next check still passes, so
    // a slow machine causes no false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(taken);
    mutex.unlock();
    waiter.join();
    EXPECT_TRUE(taken);
}

template <typename Mutex>
bool TakenElsewhere(Mutex& mutex) {
    bool taken = false;
    // A separate thread is needed, since a recursive mutex would let its holder in again. The join
    // makes the plain bool readable afterwards.
    std::jthread([&] {
        taken = mutex.try_lock();
        if (taken)
            mutex.unlock();
    }).join();
    return taken;
}

TEST(LeanMutex, KeepsThreadsThatContendForItApart) {
    // Sections long enough that the threads find each other inside and sleep on the mutex.
    LeanMutex mutex;
    long long total = 0;
    int inside = 0;
    bool overlapped = false;
    std::latch start(4);
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int round = 0; round < 2000; ++round) {
                const std::scoped_lock lock(mutex);
                // The counter, the flag and the total are plain variables on purpose: only the
                // mutex keeps the threads from corrupting them.
                overlapped |= ++inside != 1;
                for (int step = 0; step < 50; ++step)
                    total += step;
                --inside;
            }
        });
    }
    // Destroying the jthreads joins them, so the results are final before they are read.
    threads.clear();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(total, 4LL * 2000 * (49 * 50 / 2));
}

TEST(LeanMutex, ATakenOneIsNotTakenTwiceAndWakesItsWaiterOnRelease) {
    LeanMutex mutex;
    mutex.lock();
    EXPECT_FALSE(mutex.try_lock());
    ExpectWaitsTillRelease(mutex);
    EXPECT_TRUE(TakenElsewhere(mutex));
}

TEST(LeanRecursiveMutex, ItsHolderTakesItAgainAndOthersWaitTillItsLastRelease) {
    LeanRecursiveMutex mutex;
    mutex.lock();
    EXPECT_TRUE(mutex.try_lock());
    mutex.lock();
    mutex.unlock();
    // Three holds less two releases leave one, which still keeps others out and which the helper
    // below gives up.
    mutex.unlock();
    EXPECT_FALSE(TakenElsewhere(mutex));
    ExpectWaitsTillRelease(mutex);
    EXPECT_TRUE(TakenElsewhere(mutex));
}

} // namespace
} // namespace Core::Concurrency
