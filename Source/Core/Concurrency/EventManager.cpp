/*
 * Registers sockets and timers with the thread's message queue and keeps a record of the source
 * that each one gets. For a socket the queue calls HandleSocket, which picks the handler's method
 * by readiness and kind of socket; a timer calls its handler directly. A removal finds the record,
 * has the queue drop the source and only then erases the record. m_lock guards both lists and is
 * let go before a handler is called.
 */
#include "Core/Concurrency/EventManager.h"

#include "Core/Log.h"
#include "Platform/System/Socket.h"

#include <algorithm>

namespace Core {

std::unique_ptr<EventManager> EventManager::Create(const String& name) {
    auto manager = std::make_unique<EventManager>(name);
    return manager->Start() ? std::move(manager) : nullptr;
}

EventManager::EventManager(const String& name) : WindowThread(Format("{0} EventManager", name), NoFrames) {}

EventManager::~EventManager() {
    // The records are taken out first, so that the sources can be removed without the lock, which
    // a running call may need.
    std::unique_lock lock(m_lock);
    const auto sockets = std::exchange(m_sockets, {});
    const auto timers = std::exchange(m_timers, {});
    lock.unlock();

    if (!sockets.empty())
        Log::Error("Registered sockets left!");
    for (const Socket& socket : sockets)
        Queue()->Remove(socket.Source);
    for (const Timer& timer : timers)
        Queue()->Remove(timer.Source);
    // The thread stops here, while the lock and the lists that its calls use still exist.
    Stop();
}

bool EventManager::AddSocket(SocketHandler* handler, const Platform::Socket& socket) {
    // The first event can come at once, and the lock keeps its handler from looking for the record too early.
    const std::scoped_lock lock(m_lock);
    const SourceId source =
        Queue()->Watch(socket.Number(), [=, this, &socket](auto ready) { HandleSocket(*handler, socket, ready); });
    if (source == SourceId::None)
        return false;
    m_sockets.push_back({handler, &socket, source});
    return true;
}

template <typename Record, typename Matches>
void EventManager::RemoveFirst(std::vector<Record>& records, Matches matches) {
    std::unique_lock lock(m_lock);
    const auto found = std::ranges::find_if(records, matches);
    if (found == records.end())
        return;
    const SourceId source = found->Source;
    // Waiting with the lock held would block a running call that enters FindSource or removes
    // something itself, and neither side could go on.
    lock.unlock();

    // The record stays until the wait is over, so that a second remover waits too.
    Queue()->Remove(source);
    lock.lock();
    // Searches again by source, because the list may have changed while it was unlocked and found
    // may no longer be valid.
    std::erase_if(records, [&](const Record& record) { return record.Source == source; });
}

void EventManager::RemoveSocket(const SocketHandler* handler, const Platform::Socket& socket) {
    RemoveFirst(m_sockets,
                [&](const Socket& record) { return record.Handler == handler && record.Watched == &socket; });
}

void EventManager::RequestWrite(const Platform::Socket& socket, bool wanted) {
    Queue()->WatchWritable(FindSource(&socket), wanted);
}

bool EventManager::AddTimer(TimerHandler* handler, std::uint32_t id, std::uint32_t periodMilliseconds) {
    // OnTimer may remove its own timer at the first tick, and must then find the record.
    const std::scoped_lock lock(m_lock);
    const SourceId source =
        Queue()->AddTimer(std::chrono::milliseconds(periodMilliseconds), [=] { handler->OnTimer(id); });
    if (source == SourceId::None)
        return false;
    m_timers.push_back({handler, id, source});
    return true;
}

void EventManager::RemoveTimer(const TimerHandler* handler, std::uint32_t id) {
    RemoveFirst(m_timers, [&](const Timer& record) { return record.Handler == handler && record.Id == id; });
}

void EventManager::HandleSocket(SocketHandler& handler, const Platform::Socket& socket,
                                Platform::MessageQueue::Readiness ready) {
    if (ready.Writable) {
        // OnWrite may remove the socket and even destroy it. Afterwards only its address is looked
        // up, and a missing or different source ends the round before the object is touched again.
        const Platform::Socket* key = &socket;
        const SourceId source = FindSource(key);
        handler.OnWrite();
        if (FindSource(key) != source)
            return;
    }
    if (!ready.Readable)
        return;

    if (socket.Kind() == Platform::Socket::Kinds::Listener) {
        handler.OnAccept();
    } else if (socket.Kind() == Platform::Socket::Kinds::Stream && socket.HasEnded()) {
        // Dropping the source first keeps OnClose from coming again. The record stays until
        // RemoveSocket.
        Queue()->Remove(FindSource(&socket));
        handler.OnClose();
    } else {
        handler.OnRead();
    }
}

EventManager::SourceId EventManager::FindSource(const Platform::Socket* socket) {
    const std::scoped_lock lock(m_lock);
    const auto found = std::ranges::find(m_sockets, socket, &Socket::Watched);
    return found != m_sockets.end() ? found->Source : SourceId::None;
}

} // namespace Core
