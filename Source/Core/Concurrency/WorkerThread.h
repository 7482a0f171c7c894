#pragma once

#include "Core/Concurrency/Thread.h"

#include <algorithm>
#include <atomic>
#include <functional>

namespace Core::Concurrency {

/// A thread of the program's one pool, which runs short jobs in parallel:
///
///     int pending = 0;
///     for (int band = 0; band < 8; ++band)
///         WorkerThread::Dispatch(&pending, [&, band] { Fill(band); });
///     WorkerThread::Wait(pending);
class WorkerThread final : public Thread {
public:
    static constexpr unsigned MaximumWorkers = 8;

    WorkerThread();

    /// Starts a worker for each processor, up to the maximum. For start-up, before anything is dispatched.
    static void StartPool(unsigned processors = std::thread::hardware_concurrency());

    /// Lets the running jobs finish, drops the queued ones, and ends the workers.
    static void StopPool();

    static unsigned GetWorkerCount();

    /// Queues a job, and blocks while 16 are queued or running. Without workers, or on a worker, it runs at once.
    /// `pendingCounter`, which may be null, counts the unfinished jobs, and is the pool's until `Wait` has returned.
    static void Dispatch(int* pendingCounter, std::function<void()> task);

    /// Waits for the jobs that were dispatched with this counter.
    static void Wait(const int& pendingCounter);

    /// Calls `visit(index)` once for each index below `count`, in no particular order, and returns when all calls have
    /// returned. The calling thread takes part, and a worker joins it for each `share` indices beyond the first
    /// `share`, so a short run stays on the calling thread. Workers that are busy with other jobs are not waited for:
    /// the caller then visits what they would have. It allocates nothing.
    template <typename Visit>
    static void ForEachIndex(std::size_t count, std::size_t share, Visit&& visit);

private:
    /// Queues a job only where a slot is free and workers run it, and returns whether it did. It neither blocks nor
    /// runs the job itself.
    static bool TryDispatch(int& pendingCounter, const std::function<void()>& task);

    /// Drops the jobs of the counter that no worker has begun, and waits for those that one has.
    static void Withdraw(const int& pendingCounter);

    void Run() override;
};

template <typename Visit>
void WorkerThread::ForEachIndex(std::size_t count, std::size_t share, Visit&& visit) {
    // Indices are handed out a few at a time, so that a thread that the machine holds up delays no others.
    constexpr std::size_t Grain = 8;
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t first; (first = next.fetch_add(Grain, std::memory_order_relaxed)) < count;) {
            for (std::size_t index = first; index < std::min(first + Grain, count); ++index)
                visit(index);
        }
    };

    const std::size_t shares = share != 0 ? count / share : 0;
    const std::size_t helpers = shares > 1 ? std::min<std::size_t>(shares - 1, GetWorkerCount()) : 0;
    int pending = 0;
    const std::function<void()> help = [&work] { work(); };
    for (std::size_t helper = 0; helper < helpers; ++helper) {
        if (!TryDispatch(pending, help))
            break;
    }
    work();
    // A helper that has not begun by now would find nothing left to do.
    Withdraw(pending);
}

} // namespace Core::Concurrency
