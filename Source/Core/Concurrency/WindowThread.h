#pragma once

#include "Core/Concurrency/HandlerList.h"
#include "Core/Concurrency/Thread.h"
#include "Platform/System/MessageQueue.h"

#include <memory>

namespace Core {

/// A thread that runs its message queue and, with a frame rate, gives each of its windows a call a frame. The frames
/// are a timer of the queue, so they go on while the thread waits in `SendModal`.
class WindowThread : public Thread {
public:
    /// What the thread knows of a window.
    class FrameHandler {
    public:
        virtual void OnFrame() = 0;

    protected:
        ~FrameHandler() = default;
    };

    static constexpr int NoFrames = 0;

    /// A running thread with 60 frames a second, or null.
    static std::unique_ptr<WindowThread> Create(const String& name);

    WindowThread(const String& name, int frameRate);
    ~WindowThread() override;

    /// Lets the calls that were posted before it run. The caller serves the calls that are sent to it meanwhile.
    void Stop() override;

    /// There from `Start` on, and closed once the thread has stopped.
    const std::shared_ptr<Platform::MessageQueue>& Queue() const { return m_queue; }

    /// Any thread may call these. When `RemoveWindow` returns, the window has had its last frame.
    void AddWindow(FrameHandler* window) { m_windows.Add(window); }
    void RemoveWindow(FrameHandler* window) { m_windows.Remove(window); }

private:
    bool OnStart() override;
    void Run() override;

    const int m_frameRate;
    Concurrency::HandlerList<FrameHandler> m_windows;
    std::shared_ptr<Platform::MessageQueue> m_queue;
    std::shared_ptr<Platform::MessageQueue> m_stopper; ///< The queue of the thread that waits in `Stop`.
    std::atomic<bool> m_hasEnded = false;
};

} // namespace Core
