#pragma once

#include "Core/Vocabulary.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Core::Networking {

/// The machine's IPv4 addresses. Here and in the sockets, addresses and ports are in host order.
class Network {
public:
    /// Stands for all adapters.
    static constexpr std::uint32_t AnyAddress = 0;
    static constexpr std::uint32_t LoopbackAddress = 0x7F000001;

    struct HostIPAddress {
        String DisplayText; ///< As in "eth0 (10.0.0.7)".
        std::uint32_t Address = 0;
        std::uint32_t Netmask = 0;
    };

    /// The first address that the machine's name resolves to, or 0.
    static std::uint32_t GetHostAddress();

    /// Every address of the adapters that are connected, but for the loopback address.
    static std::vector<HostIPAddress> GetHostIPAddresses();

    /// That of the first Ethernet adapter.
    static std::optional<std::array<std::uint8_t, 6>> GetEthernetMACAddress();
};

} // namespace Core::Networking
