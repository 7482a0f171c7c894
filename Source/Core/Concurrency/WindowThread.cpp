#include "Core/Concurrency/WindowThread.h"

#include <cassert>

namespace Core {

std::unique_ptr<WindowThread> WindowThread::Create(const String& name) {
    constexpr int FramesPerSecond = 60;
    auto thread = std::make_unique<WindowThread>(name, FramesPerSecond);
    return thread->Start() ? std::move(thread) : nullptr;
}

WindowThread::WindowThread(const String& name, int frameRate)
    : Thread(Format("{0} Window", name)), m_frameRate(frameRate) {}

WindowThread::~WindowThread() {
    WindowThread::Stop();
}

void WindowThread::Stop() {
    assert(!IsCurrent());
    if (!IsRunning())
        return;
    const auto& caller = Platform::MessageQueue::Current();
    m_queue->Post([this, caller] { m_stopper = caller; });
    caller->ServeSendsUntil([this] { return m_hasEnded.load(); });
    Thread::Stop();
}

bool WindowThread::OnStart() {
    m_queue = Platform::MessageQueue::Current();
    m_hasEnded = false;
    if (m_frameRate != NoFrames) {
        const auto period = Platform::Clock::Duration(std::chrono::seconds(1)) / m_frameRate;
        m_queue->AddTimer(period, [this] { m_windows.Notify(&FrameHandler::OnFrame); });
    }
    return m_queue->IsOpen();
}

void WindowThread::Run() {
    m_queue->RunUntil([this] { return m_stopper != nullptr; });
    m_queue->Close();
    m_hasEnded = true;
    std::exchange(m_stopper, nullptr)->Wake();
}

} // namespace Core
