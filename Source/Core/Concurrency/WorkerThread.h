#pragma once

#include "Core/Concurrency/Thread.h"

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

private:
    void Run() override;
};

} // namespace Core::Concurrency
