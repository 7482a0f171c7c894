/*
 * Receives datagrams at one UDP port on an event thread and passes them to the derived class's
 * `Receive`, which can hand decoded input back through `Take`. `Initialize` creates the thread,
 * its timer and the adapter watch, then opens the port. Later changes of adapter go through
 * `Reopen`, which runs them on that thread between closing and opening the socket. Until the event
 * manager exists, settings change directly on the caller's thread and no port is opened.
 */
#include "Communication/Providers/NetworkProvider.h"

#include "Core/IO/StoredValue.h"
#include "Core/Log.h"
#include "Core/RegistryStore.h"
#include "Platform/System/NetworkAdapter.h"
#include "Services/Translator.h"

#include <algorithm>
#include <cstdio>

namespace Communication::Providers {
namespace {

constexpr const char* AdapterSetting = "Adapter";

/// The interface that has exactly this address, or 0.
unsigned FindInterface(std::uint32_t address) {
    const auto adapters = Platform::NetworkAdapter::All();
    const auto found = std::ranges::find(adapters, address, &Platform::NetworkAdapter::Address);
    return found != adapters.end() ? found->Interface : 0;
}

} // namespace

NetworkProvider::NetworkProvider(Base::Manager& manager, const String& name, const String& displayName,
                                 std::uint16_t port, const SourceTable::Rules& rules)
    : Provider(manager, name, displayName),
      m_port(port),
      m_adapterProperty(Translate("Provider", "NetworkAdapter"), 0, this),
      m_sources(*this, rules) {}

void NetworkProvider::LoadSettings(const Core::RegistryStore& store) {
    // Without a stored value the current adapter stays, and `SetAdapter` then does nothing.
    SetAdapter(store.GetDWORD(AdapterSetting).value_or(m_adapter));
}

void NetworkProvider::SaveSettings(const Core::RegistryStore& store) const {
    store.SetBinary(AdapterSetting, Core::IO::BytesOf(std::span(&m_adapter, 1)));
}

std::vector<Core::Types::Property*> NetworkProvider::GetSettingsProperties() {
    using Core::Networking::Network;
    // Adapters come and go, and the chosen one is offered even while it is away.
    std::vector<Network::HostIPAddress> choices = Network::GetHostIPAddresses();
    // Has to precede the search below: with all adapters chosen, the search finds this entry and
    // adds no second one.
    choices.insert(choices.begin(), {Translate("Provider", "AllAdapters"), Network::AnyAddress});
    if (std::ranges::find(choices, m_adapter, &Network::HostIPAddress::Address) == choices.end())
        choices.push_back({String::FromIPv4(m_adapter), m_adapter});

    m_adapterProperty.ClearAlternatives();
    // An address of 0x80000000 or more turns negative in the signed property; the cast in
    // `OnValueChanged` restores the same 32 bits.
    for (const Network::HostIPAddress& choice : choices)
        m_adapterProperty.AddAlternative(choice.DisplayText, static_cast<std::int32_t>(choice.Address));
    m_adapterProperty.SetValue(static_cast<std::int32_t>(m_adapter), true);
    return {&m_adapterProperty};
}

void NetworkProvider::OnValueChanged(Core::Types::Property&) {
    SetAdapter(static_cast<std::uint32_t>(m_adapterProperty.GetValue()));
}

void NetworkProvider::SetAdapter(std::uint32_t address) {
    if (address != m_adapter)
        Reopen([&] { m_adapter = address; });
}

void NetworkProvider::Initialize() {
    constexpr std::uint32_t ExpiryPeriodMilliseconds = 100;
    m_eventManager = Core::EventManager::Create(GetDisplayName());
    // With no event manager, `Reopen` and `PostLatest` keep running their calls directly.
    if (!m_eventManager)
        return Report("its thread cannot be started, so there is no input from it");
    m_eventManager->AddTimer(this, 0, ExpiryPeriodMilliseconds);
    if (!m_adapterWatch.Open(*m_eventManager, this))
        Report("it does not hear of adapters that come later, so they are used only after a restart");
    Reopen([] {});
}

// Derived destructors call this first because the thread's callbacks reach virtual functions such
// as `Receive`, which need the derived part still alive.
void NetworkProvider::Stop() {
    if (m_eventManager)
        m_eventManager->Stop();
    m_adapterWatch.Close();
    m_socket.Close();
}

void NetworkProvider::Reopen(const std::function<void()>& change) {
    if (!m_eventManager)
        return change();

    // `Send` returns only after the lambda has run, so capturing `change` by reference is sound,
    // and the main thread does not read `m_adapter` while it is being written.
    m_eventManager->Queue()->Send([&] {
        m_socket.Close();
        change();
        // Stays 0 for a chosen address that no adapter has now, which lets `OnAdaptersChanged`
        // notice its arrival.
        m_adapterInterface = m_adapter == Core::Networking::Network::AnyAddress ? 0 : FindInterface(m_adapter);
        if (m_socket.Open(*m_eventManager, this, m_adapter, 0, m_port, m_port))
            return OnOpened();
        Report(Format("UDP port {0} of {1} cannot be opened ({2}), so there is no input from it", m_port,
                      String::FromIPv4(m_adapter), m_socket.GetOpenError()));
    });
}

void NetworkProvider::PostLatest(std::uint64_t key, std::function<void()> call) {
    if (!m_eventManager)
        return call();
    m_eventManager->Queue()->PostLatest(key, std::move(call));
}

void NetworkProvider::Take(Platform::Endpoint sender, const SourceTable::Input& input) {
    // A null reason means the input was accepted.
    if (const char* reason = m_sources.Take(input))
        LogDropped(sender, reason);
}

void NetworkProvider::LogDropped(Platform::Endpoint sender, const char* reason) const {
    // Checked first to spare the formatting of addresses for each dropped packet while logging is
    // off.
    if (Log::IsEnabled())
        Log::Verbose("{0} packet from {1} dropped: {2}", GetDisplayName(), String::FromIPv4(sender.Address), reason);
}

void NetworkProvider::Report(const String& problem) const {
    std::fputs(Format("{0}: {1}.\n", GetDisplayName(), problem).ToUtf8().c_str(), stderr);
}

void NetworkProvider::OnReceive(Core::Networking::UDPSocket&, std::uint32_t senderAddress, std::uint16_t senderPort,
                                std::span<const std::uint8_t> data) {
    Receive({senderAddress, senderPort}, data);
}

void NetworkProvider::OnAdaptersChanged() {
    // A port for one adapter tells its broadcasts and groups from those of the others by the adapter's interface, so it
    // opens again when the address comes to an interface. While the address is away, the port keeps it.
    if (m_adapter != Core::Networking::Network::AnyAddress) {
        const unsigned interface = FindInterface(m_adapter);
        // Say the port opened while the address was away, so the stored interface is 0. The
        // address appears on interface 7: the port reopens and 7 is stored. Further notices with 7
        // skip this, and so does a lookup of 0 when the adapter leaves; a return as 9 reopens
        // again.
        if (interface != 0 && interface != m_adapterInterface)
            return Reopen([] {});
    }
    // Reached only when nothing was reopened, since a reopening calls `OnOpened` instead.
    if (m_socket.IsOpen())
        FollowAdapters();
}

void NetworkProvider::OnTimer(std::uint32_t) {
    ExpireSources();
    OnTick();
}

} // namespace Communication::Providers
