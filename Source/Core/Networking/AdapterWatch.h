#pragma once

#include "Core/Concurrency/EventManager.h"
#include "Platform/System/Socket.h"

#include <array>

namespace Core::Networking {

/// Tells when the machine's network adapters change: one comes or goes, is switched on or off, or gains or loses an
/// IPv4 address. The news comes on its event manager's thread, which must outlive it, and never makes it wait.
class AdapterWatch final : private EventManager::SocketHandler {
public:
    class Handler {
    public:
        /// Called on the event manager's thread, once for a burst of changes. It may close the watch, but not destroy
        /// it.
        virtual void OnAdaptersChanged() = 0;

    protected:
        ~Handler() = default;
    };

    ~AdapterWatch() { Close(); }

    /// False when it is open already or the system refuses.
    bool Open(EventManager& eventManager, Handler* handler);

    /// Waits for a handler call that is running on another thread.
    void Close();

    bool IsOpen() const { return m_socket.IsOpen(); }

private:
    void OnRead() override;

    EventManager* m_eventManager = nullptr;
    Handler* m_handler = nullptr;
    Platform::Socket m_socket;
    std::array<std::uint8_t, 8192> m_news;
};

} // namespace Core::Networking
