/*
 * Carries a TCP byte stream between any sending thread and a handler on the event manager's
 * thread. Connect, Listen and OnAccept all end in Register, which starts the events. Output goes
 * through m_pendingOutput, which Send fills and OnWrite empties, both under m_sendLock. Input
 * gathers in m_received until the handler consumes it.
 */
#include "Core/Networking/TCPSocket.h"

#include "Core/Log.h"

#include <array>

namespace Core::Networking {

TCPSocket::~TCPSocket() {
    if (m_socket.IsOpen())
        m_eventManager->RemoveSocket(this, m_socket);
}

bool TCPSocket::Connect(EventManager& eventManager, Handler* handler, std::uint32_t address, std::uint16_t port) {
    Platform::Socket socket(Platform::Socket::Kinds::Stream);
    if (m_socket.IsOpen() || !socket.IsOpen())
        return false;
    if (!socket.Connect({address, port})) {
        Log::Error("Failed to connect to {0}:{1}", String::FromIPv4(address), port);
        return false;
    }
    // Set before Register, as events may come on the other thread as soon as the socket is added.
    m_peer = {address, port};
    return Register(eventManager, handler, std::move(socket));
}

bool TCPSocket::Listen(EventManager& eventManager, Handler* handler, std::uint32_t localAddress) {
    constexpr std::uint16_t AnyPort = 0;
    Platform::Socket socket(Platform::Socket::Kinds::Listener);
    if (m_socket.IsOpen() || !socket.IsOpen())
        return false;
    if (!socket.Bind({localAddress, AnyPort})) {
        Log::Error("Failed to bind to port {0}", AnyPort);
        return false;
    }
    return socket.Listen() && Register(eventManager, handler, std::move(socket));
}

bool TCPSocket::Register(EventManager& eventManager, Handler* handler, Platform::Socket socket) {
    m_eventManager = &eventManager;
    m_handler = handler;
    m_socket = std::move(socket);
    m_isConnected = m_socket.Kind() == Platform::Socket::Kinds::Stream;
    if (eventManager.AddSocket(this, m_socket))
        return true;
    m_socket.Close();
    m_isConnected = false;
    return false;
}

bool TCPSocket::Send(std::span<const std::uint8_t> data) {
    const std::scoped_lock lock(m_sendLock);
    if (!m_isConnected)
        return false;
    // Data is taken whole or not at all: with 16,777,000 bytes waiting, 216 more still fit, and
    // 217 are refused.
    if (m_pendingOutput.Length() + data.size() > MaximumPendingOutput) {
        if (!std::exchange(m_isRefusing, true))
            Log::Error("The connection to {0}:{1} has {2} bytes waiting, and refuses more",
                       String::FromIPv4(m_peer.Address), m_peer.Port, m_pendingOutput.Length());
        return false;
    }
    m_isRefusing = false;
    if (!m_pendingOutput.Append(data))
        return false;
    // OnWrite withdraws this request under the same lock, so bytes added here cannot miss their
    // write event.
    m_eventManager->RequestWrite(m_socket, true);
    return true;
}

void TCPSocket::OnAccept() {
    // A connection that is refused is taken all the same, or it would keep the listener ready for ever.
    auto connection = std::make_unique<TCPSocket>();
    Platform::Socket accepted = m_socket.Accept(connection->m_peer);
    // The peer is already filled in, so the handler can decide by GetPeer.
    if (Handler* handler = m_handler->OnAccept(*this, *connection)) {
        const bool failed = !connection->Register(*m_eventManager, handler, std::move(accepted));
        handler->OnConnected(std::move(connection), failed);
    }
}

void TCPSocket::OnRead() {
    std::array<std::uint8_t, 2048> chunk;
    const std::size_t count = m_socket.Receive(chunk);
    if (count > 0 && m_received.Append(chunk.data(), count))
        m_handler->OnReceive(*this, m_received);
}

void TCPSocket::OnWrite() {
    const std::scoped_lock lock(m_sendLock);
    // The system may take only a part; the rest stays in front for the next write event.
    m_pendingOutput.Consume(m_socket.Send(m_pendingOutput.Bytes()));
    if (m_pendingOutput.IsEmpty())
        m_eventManager->RequestWrite(m_socket, false);
}

void TCPSocket::OnClose() {
    {
        // The lock ends before the handler is called, as the handler may destroy this socket and
        // the lock with it.
        const std::scoped_lock lock(m_sendLock);
        m_isConnected = false;
        m_pendingOutput.Clear();
    }
    m_handler->OnDisconnect(*this);
}

} // namespace Core::Networking
