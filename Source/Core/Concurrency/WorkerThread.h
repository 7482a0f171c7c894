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
    /// `share`, so a short run stays on the calling thread. It allocates nothing.
    template <typename Visit>
    static void ForEachIndex(std::size_t count, std::size_t share, Visit&& visit);

private:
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
    for (std::size_t helper = 0; helper < helpers; ++helper)
        Dispatch(&pending, [&work] { work(); });
    work();
    Wait(pending);
}

} // namespace Core::Concurrency
