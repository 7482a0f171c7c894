#pragma once

#include "Communication/Base/Provider.h"
#include "Communication/Providers/SourceTable.h"
#include "Core/Networking/UDPSocket.h"

namespace Communication::Providers {

/// A provider that receives levels at one UDP port, on a thread of its own. A derived class's destructor starts with
/// `Stop`.
class NetworkProvider : public Base::Provider,
                        private Core::Networking::UDPSocket::Handler,
                        private Core::EventManager::TimerHandler {
public:
    /// When the port cannot be opened it says so on the standard error stream, and the provider stays silent.
    void Initialize() override;

    /// Takes one datagram. For the provider's thread, or for any one thread while the provider is not initialised.
    virtual void Receive(Platform::Endpoint sender, std::span<const std::uint8_t> datagram) = 0;

    /// Forgets the sources that have fallen silent. A timer does it once the provider is initialised.
    void ExpireSources() { m_sources.Expire(); }

protected:
    NetworkProvider(Base::Manager& manager, const String& name, const String& displayName, std::uint16_t port,
                    const SourceTable::Rules& rules);

    void Stop();

    /// Opens the port anew with the current settings. For the thread that edits them.
    virtual void ApplySettings() {
        Reopen([] {});
    }

    /// Has the provider's thread close the port, run `change`, and open the port again; and waits for that.
    void Reopen(const std::function<void()>& change);

    /// Follows every opening of the port, on the provider's thread. `address` is 0 for all adapters.
    virtual void OnOpened(std::uint32_t /*address*/) {}

    void Take(Platform::Endpoint sender, const SourceTable::Input& input);
    void LogDropped(Platform::Endpoint sender, const char* reason) const;

    /// One line for the user on the standard error stream.
    void Report(const String& problem) const;

    Core::Networking::UDPSocket& Socket() { return m_socket; }
    SourceTable& Sources() { return m_sources; }

private:
    void OnReceive(Core::Networking::UDPSocket& socket, std::uint32_t senderAddress, std::uint16_t senderPort,
                   std::span<const std::uint8_t> data) override;
    void OnTimer(std::uint32_t id) override;

    const std::uint16_t m_port;
    SourceTable m_sources;
    std::unique_ptr<Core::EventManager> m_eventManager;
    Core::Networking::UDPSocket m_socket;
};

} // namespace Communication::Providers
