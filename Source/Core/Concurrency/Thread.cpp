#include "Core/Concurrency/Thread.h"

#include "Core/Log.h"
#include "Platform/System/CurrentThread.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <mutex>
#include <system_error>

namespace Core {
namespace {

constexpr std::uint32_t FreeThreadSlot = 0;

constinit std::mutex threadIdsLock;
constinit std::array<std::uint32_t, 1024> threadIds{};

void ReplaceThreadId(std::uint32_t from, std::uint32_t to) {
    const std::scoped_lock lock(threadIdsLock);
    if (const auto slot = std::ranges::find(threadIds, from); slot != threadIds.end())
        *slot = to;
}

} // namespace

Thread::Thread(const String& name) : m_name(name) {}

Thread::~Thread() {
    assert(!IsRunning());
}

bool Thread::Start() {
    assert(!IsRunning());
    std::promise<bool> started;
    auto result = started.get_future();
    try {
        m_thread = std::thread(&Thread::ThreadProcInternal, this, std::move(started));
    } catch (const std::system_error&) {
        return false;
    }
    if (result.get())
        return true;
    Thread::Stop();
    return false;
}

void Thread::Stop() {
    assert(!IsCurrent());
    if (IsRunning())
        m_thread.join();
}

void Thread::ThreadProcInternal(std::promise<bool> started) {
    const std::uint32_t id = Platform::CurrentThread::Id();
    m_id = std::this_thread::get_id();
    Platform::CurrentThread::SetName(m_name.ToUtf8());
    RegisterThreadId(id);
    Log::Information("{0} thread ({1}) started", m_name, id);

    const bool hasStarted = OnStart();
    started.set_value(hasStarted);
    if (hasStarted)
        Run();

    Log::Information("{0} thread ({1}) stopped", m_name, id);
    UnregisterThreadId(id);
    m_id = std::thread::id();
}

void Thread::RegisterThreadId(std::uint32_t id) {
    ReplaceThreadId(FreeThreadSlot, id);
}

void Thread::UnregisterThreadId(std::uint32_t id) {
    ReplaceThreadId(id, FreeThreadSlot);
}

std::size_t Thread::GetRegisteredThreadCount() {
    const std::scoped_lock lock(threadIdsLock);
    return threadIds.size() - static_cast<std::size_t>(std::ranges::count(threadIds, FreeThreadSlot));
}

} // namespace Core
