#pragma once

#include "Core/Concurrency/WindowThread.h"

#include <mutex>
#include <vector>

namespace Platform {
class Socket;
}

namespace Core {

/// A thread that turns the events of sockets and timers into calls of their handlers, one at a time.
///
/// Any thread may add and remove them, also from inside a call. When a removal returns, the handler is not running on
/// another thread and gets no further call. The lock of the lists is a leaf.
class EventManager final : public WindowThread {
public:
    class SocketHandler {
    public:
        virtual void OnAccept() {}
        virtual void OnRead() {}
        virtual void OnWrite() {}

        /// Comes once, after the last byte of a connection has been read.
        virtual void OnClose() {}

    protected:
        ~SocketHandler() = default;
    };

    class TimerHandler {
    public:
        virtual void OnTimer(std::uint32_t id) = 0;

    protected:
        ~TimerHandler() = default;
    };

    /// A running event manager, or null.
    static std::unique_ptr<EventManager> Create(const String& name);

    explicit EventManager(const String& name);
    ~EventManager() override;

    /// False when the system refuses. The socket must stay open, and where it is, until it has been removed.
    bool AddSocket(SocketHandler* handler, const Platform::Socket& socket);
    void RemoveSocket(const SocketHandler* handler, const Platform::Socket& socket);

    /// While output is `wanted`, the socket's handler gets `OnWrite` whenever the socket has room.
    void RequestWrite(const Platform::Socket& socket, bool wanted);

    /// False for a period of 0.
    bool AddTimer(TimerHandler* handler, std::uint32_t id, std::uint32_t periodMilliseconds);
    void RemoveTimer(const TimerHandler* handler, std::uint32_t id);

private:
    using SourceId = Platform::MessageQueue::SourceId;

    struct Socket {
        const SocketHandler* Handler;
        const Platform::Socket* Watched;
        SourceId Source;
    };
    struct Timer {
        const TimerHandler* Handler;
        std::uint32_t Id;
        SourceId Source;
    };

    void HandleSocket(SocketHandler& handler, const Platform::Socket& socket, Platform::MessageQueue::Readiness ready);
    SourceId FindSource(const Platform::Socket* socket);

    template <typename Record, typename Matches>
    void RemoveFirst(std::vector<Record>& records, Matches matches);

    std::mutex m_lock;
    std::vector<Socket> m_sockets;
    std::vector<Timer> m_timers;
};

} // namespace Core
