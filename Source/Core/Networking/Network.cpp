/*
 * Answers each question about the machine's addresses from the platform's adapter or host name
 * lookup, and keeps nothing itself, so two calls can give different answers when an adapter
 * changes between them.
 */
#include "Core/Networking/Network.h"

#include "Platform/System/NetworkAdapter.h"

namespace Core::Networking {

std::uint32_t Network::GetHostAddress() {
    return Platform::NetworkAdapter::AddressOfHostName();
}

std::vector<Network::HostIPAddress> Network::GetHostIPAddresses() {
    std::vector<HostIPAddress> addresses;
    for (const auto& adapter : Platform::NetworkAdapter::All()) {
        if (!adapter.HasLink || adapter.Address == AnyAddress || adapter.Address == LoopbackAddress)
            continue;
        addresses.push_back({Format("{0} ({1})", String::FromUtf8(adapter.Name), String::FromIPv4(adapter.Address)),
                             adapter.Address, adapter.Netmask});
    }
    return addresses;
}

std::optional<std::array<std::uint8_t, 6>> Network::GetEthernetMACAddress() {
    // Adapters without an Ethernet address are passed over, and so nullopt means that none has
    // one.
    for (const auto& adapter : Platform::NetworkAdapter::All()) {
        if (adapter.EthernetAddress)
            return adapter.EthernetAddress;
    }
    return std::nullopt;
}

} // namespace Core::Networking
