#pragma once

#include "Communication/Base/Provider.h"
#include "Communication/Providers/SourceTable.h"
#include "Core/Networking/AdapterWatch.h"
#include "Core/Networking/Network.h"
#include "Core/Networking/UDPSocket.h"
#include "Core/Windows/Properties/AlternativesProperty.h"

namespace Communication::Providers {

/// A provider that receives levels at one UDP port, on a thread of its own. A derived class's destructor starts with
/// `Stop`.
class NetworkProvider : public Base::Provider,
                        protected Core::Types::PropertyHandler,
                        private Core::Networking::UDPSocket::Handler,
                        private Core::Networking::AdapterWatch::Handler,
                        private Core::EventManager::TimerHandler {
public:
    void LoadSettings(const Core::RegistryStore& store) override;
    void SaveSettings(const Core::RegistryStore& store) const override;
    std::vector<Core::Types::Property*> GetSettingsProperties() override;

    /// The address of the adapter to listen on, or 0 for all. Like every setting, it belongs to the main thread and
    /// takes effect at once. When no adapter has the address, the port opens once one gets it.
    std::uint32_t GetAdapter() const { return m_adapter; }
    void SetAdapter(std::uint32_t address);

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

    /// The user has edited a setting.
    void OnValueChanged(Core::Types::Property& property) override;

    /// Has the provider's thread close the port, change the settings, and open the port again; and waits for that.
    void Reopen(const std::function<void()>& change);

    /// Follows every opening of the port, on the provider's thread.
    virtual void OnOpened() {}

    /// Follows every change of the machine's adapters while the port is open, on the provider's thread.
    virtual void FollowAdapters() {}

    /// Comes every 100 ms on the provider's thread, after the silent sources have been forgotten.
    virtual void OnTick() {}

    /// Runs `call` on the provider's thread soon, in place of a call posted before with the same `key` that has not run
    /// yet; at once while the provider is not initialised.
    void PostLatest(std::uint64_t key, std::function<void()> call);

    void Take(Platform::Endpoint sender, const SourceTable::Input& input);
    void LogDropped(Platform::Endpoint sender, const char* reason) const;

    /// One line for the user on the standard error stream.
    void Report(const String& problem) const;

    Core::Networking::UDPSocket& Socket() { return m_socket; }
    SourceTable& Sources() { return m_sources; }

private:
    void OnReceive(Core::Networking::UDPSocket& socket, std::uint32_t senderAddress, std::uint16_t senderPort,
                   std::span<const std::uint8_t> data) override;
    void OnAdaptersChanged() override;
    void OnTimer(std::uint32_t id) override;

    const std::uint16_t m_port;
    std::uint32_t m_adapter = Core::Networking::Network::AnyAddress;
    Core::Types::AlternativesProperty m_adapterProperty;
    SourceTable m_sources;
    std::unique_ptr<Core::EventManager> m_eventManager;
    Core::Networking::UDPSocket m_socket;
    Core::Networking::AdapterWatch m_adapterWatch;
    unsigned m_adapterInterface = 0; ///< That of the chosen adapter when the port was last opened, or 0.
};

} // namespace Communication::Providers
