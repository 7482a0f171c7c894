#pragma once

#include "Core/Concurrency/EventManager.h"
#include "Core/IO/Buffer.h"
#include "Platform/System/Socket.h"

namespace Core::Networking {

/// A TCP connection or listener. All receiving and sending is done on its event manager's thread, which must outlive
/// it.
class TCPSocket final : private EventManager::SocketHandler {
public:
    /// Called on the event manager's thread. It may destroy a connection from inside its calls.
    class Handler {
    public:
        /// Gives the handler for a listener's new connection, or null to refuse it.
        virtual Handler* OnAccept(TCPSocket& /*listener*/, TCPSocket& /*newSocket*/) { return nullptr; }

        /// Hands an accepted connection to its handler. One that `failed` is closed.
        virtual void OnConnected(std::unique_ptr<TCPSocket> /*socket*/, bool /*failed*/) {}

        /// The handler consumes the whole messages, and leaves the rest for the next call.
        virtual void OnReceive(TCPSocket& socket, Buffer& receivedData) = 0;

        /// Comes once, after the last byte.
        virtual void OnDisconnect(TCPSocket& socket) = 0;

    protected:
        ~Handler() = default;
    };

    /// Waits for a handler call that is running on another thread.
    ~TCPSocket();

    /// Blocks until the connection is made or refused. Like `Listen`, it gives false when the socket is open already.
    bool Connect(EventManager& eventManager, Handler* handler, std::uint32_t address, std::uint16_t port);

    /// Listens on a port that the system chooses.
    bool Listen(EventManager& eventManager, Handler* handler, std::uint32_t localAddress);

    std::uint16_t GetLocalPort() const { return m_socket.LocalEndpoint().Port; }
    Platform::Endpoint GetPeer() const { return m_peer; }

    /// A peer that takes nothing keeps no more than this waiting. The system ends a connection whose sent data has not
    /// been acknowledged for 30 s.
    static constexpr std::size_t MaximumPendingOutput = 16 << 20;

    /// Queues the bytes. Any thread may call it. False when there is no connection, or when they would take the
    /// output past `MaximumPendingOutput`.
    bool Send(std::span<const std::uint8_t> data);

private:
    bool Register(EventManager& eventManager, Handler* handler, Platform::Socket socket);

    void OnAccept() override;
    void OnRead() override;
    void OnWrite() override;
    void OnClose() override;

    EventManager* m_eventManager = nullptr;
    Handler* m_handler = nullptr;
    Platform::Socket m_socket;
    Platform::Endpoint m_peer;
    Buffer m_received;

    std::mutex m_sendLock;
    Buffer m_pendingOutput;
    bool m_isConnected = false;
    bool m_isRefusing = false; ///< Since the last refusal, which the log told of.
};

} // namespace Core::Networking
