#pragma once

#include "Core/Destructable.h"
#include "Core/Vocabulary.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <thread>

namespace Core {

/// A named, long-lived thread. Its owner starts and stops it, and must stop it before the derived object goes.
class Thread : public Destructable {
public:
    explicit Thread(const String& name);
    ~Thread() override;

    /// Returns once `OnStart` has run on the new thread, with its result. After a failure the thread has ended.
    bool Start();

    /// Waits for the thread to end, so a class whose `Run` must be asked to return does that first. Does nothing when
    /// the thread is not running. Not for the thread itself.
    virtual void Stop();

    const String& GetName() const { return m_name; }

    /// Whether the thread was started and has not been stopped. For the owner.
    bool IsRunning() const { return m_thread.joinable(); }

    /// Whether the caller is this thread.
    bool IsCurrent() const { return m_id.load() == std::this_thread::get_id(); }

    /// The table of the program's running threads, by the system's ids. It records at most 1024.
    static void RegisterThreadId(std::uint32_t id);
    static void UnregisterThreadId(std::uint32_t id);
    static std::size_t GetRegisteredThreadCount();

protected:
    /// Runs on the new thread while `Start` waits. On false, `Run` is skipped.
    virtual bool OnStart() { return true; }

    virtual void Run() = 0;

private:
    void ThreadProcInternal(std::promise<bool> started);

    const String m_name;
    std::thread m_thread;
    std::atomic<std::thread::id> m_id;
};

} // namespace Core
