#pragma once

#include "Core/Concurrency/WorkerThread.h"

#include <thread>

namespace Tests {

/// The program's pool of workers, as start-up makes it, for as long as this lives.
class WorkerPool {
public:
    explicit WorkerPool(unsigned workers = std::thread::hardware_concurrency()) {
        Core::Concurrency::WorkerThread::StartPool(workers);
    }
    ~WorkerPool() { Core::Concurrency::WorkerThread::StopPool(); }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
};

} // namespace Tests
