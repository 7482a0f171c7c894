#include "Core/Concurrency/WorkerThread.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Core::Concurrency {
namespace {

struct TaskSlot {
    enum class States { Free, Queued, Running };

    States State = States::Free;
    int* PendingCounter = nullptr;
    std::function<void()> Task;

    void Free() {
        if (PendingCounter)
            --*PendingCounter;
        *this = {};
    }
};

struct WorkerPool {
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<std::unique_ptr<WorkerThread>> Workers;
    std::array<TaskSlot, 16> Slots;
    bool IsStopping = false;

    TaskSlot* FindSlot(TaskSlot::States state) {
        const auto found = std::ranges::find(Slots, state, &TaskSlot::State);
        return found != Slots.end() ? &*found : nullptr;
    }

    bool RunsInline() const { return Workers.empty() || std::ranges::any_of(Workers, &WorkerThread::IsCurrent); }
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

} // namespace

WorkerThread::WorkerThread() : Thread("Concurrency Worker Thread") {}

void WorkerThread::StartPool(unsigned processors) {
    assert(GetWorkerCount() == 0);
    for (unsigned index = 0; index < std::min(processors, MaximumWorkers); ++index) {
        auto worker = std::make_unique<WorkerThread>();
        if (!worker->Start())
            continue;
        const std::scoped_lock lock(Pool().Lock);
        Pool().Workers.push_back(std::move(worker));
    }
}

void WorkerThread::StopPool() {
    WorkerPool& pool = Pool();
    std::unique_lock lock(pool.Lock);
    pool.IsStopping = true;
    const auto workers = std::exchange(pool.Workers, {});
    pool.Changed.notify_all();
    lock.unlock();

    for (const auto& worker : workers)
        worker->Stop();

    lock.lock();
    std::ranges::for_each(pool.Slots, &TaskSlot::Free);
    pool.IsStopping = false;
    pool.Changed.notify_all();
}

unsigned WorkerThread::GetWorkerCount() {
    const std::scoped_lock lock(Pool().Lock);
    return static_cast<unsigned>(Pool().Workers.size());
}

void WorkerThread::Dispatch(int* pendingCounter, std::function<void()> task) {
    assert(task);
    WorkerPool& pool = Pool();
    std::unique_lock lock(pool.Lock);
    pool.Changed.wait(lock, [&] { return pool.RunsInline() || pool.FindSlot(TaskSlot::States::Free); });
    if (pool.RunsInline()) {
        lock.unlock();
        task();
        return;
    }

    *pool.FindSlot(TaskSlot::States::Free) = {TaskSlot::States::Queued, pendingCounter, std::move(task)};
    if (pendingCounter)
        ++*pendingCounter;
    pool.Changed.notify_all();
}

bool WorkerThread::TryDispatch(int& pendingCounter, const std::function<void()>& task) {
    WorkerPool& pool = Pool();
    const std::scoped_lock lock(pool.Lock);
    TaskSlot* slot = pool.RunsInline() ? nullptr : pool.FindSlot(TaskSlot::States::Free);
    if (!slot)
        return false;
    *slot = {TaskSlot::States::Queued, &pendingCounter, task};
    ++pendingCounter;
    pool.Changed.notify_all();
    return true;
}

void WorkerThread::Withdraw(const int& pendingCounter) {
    WorkerPool& pool = Pool();
    std::unique_lock lock(pool.Lock);
    bool hasFreed = false;
    for (TaskSlot& slot : pool.Slots) {
        if (slot.State == TaskSlot::States::Queued && slot.PendingCounter == &pendingCounter) {
            slot.Free();
            hasFreed = true;
        }
    }
    if (hasFreed)
        pool.Changed.notify_all();
    pool.Changed.wait(lock, [&] { return pendingCounter == 0; });
}

void WorkerThread::Wait(const int& pendingCounter) {
    std::unique_lock lock(Pool().Lock);
    Pool().Changed.wait(lock, [&] { return pendingCounter == 0; });
}

void WorkerThread::Run() {
    WorkerPool& pool = Pool();
    std::unique_lock lock(pool.Lock);
    for (;;) {
        pool.Changed.wait(lock, [&] { return pool.IsStopping || pool.FindSlot(TaskSlot::States::Queued); });
        if (pool.IsStopping)
            return;

        TaskSlot& slot = *pool.FindSlot(TaskSlot::States::Queued);
        slot.State = TaskSlot::States::Running;
        lock.unlock();
        // What the job holds is let go outside the lock too, as that may take other locks.
        std::exchange(slot.Task, nullptr)();
        lock.lock();
        slot.Free();
        pool.Changed.notify_all();
    }
}

} // namespace Core::Concurrency
