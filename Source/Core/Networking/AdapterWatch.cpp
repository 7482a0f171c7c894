#include "Core/Networking/AdapterWatch.h"

namespace Core::Networking {

bool AdapterWatch::Open(EventManager& eventManager, Handler* handler) {
    if (IsOpen())
        return false;
    m_eventManager = &eventManager;
    m_handler = handler;
    m_socket = Platform::Socket(Platform::Socket::Kinds::AdapterNews);
    if (m_socket.IsOpen() && eventManager.AddSocket(this, m_socket))
        return true;
    m_socket.Close();
    return false;
}

void AdapterWatch::Close() {
    if (!IsOpen())
        return;
    m_eventManager->RemoveSocket(this, m_socket);
    m_socket.Close();
}

void AdapterWatch::OnRead() {
    // The handler looks at the adapters as they are now, so the news itself is not needed. When the system has dropped
    // some for want of room, the read fails once, and the look afterwards still sees every change. A burst longer than
    // this waits for the next event, so that timers and other sockets get their turn.
    constexpr int MostNewsAtOnce = 64;
    for (int count = 0; count < MostNewsAtOnce && m_socket.Receive(m_news) > 0; ++count) {
    }
    m_handler->OnAdaptersChanged();
}

} // namespace Core::Networking
