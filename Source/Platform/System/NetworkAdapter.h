#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// One IPv4 address of a network interface that is up. Addresses are in host order.
struct NetworkAdapter {
    using HardwareAddress = std::array<std::uint8_t, 6>;

    std::string Name;
    unsigned Interface = 0; ///< An interface with several addresses is listed once for each.
    std::uint32_t Address = 0;
    std::uint32_t Netmask = 0;
    bool HasLink = false;
    std::optional<HardwareAddress> EthernetAddress;

    /// The machine's adapters in the system's order, loopback included.
    static std::vector<NetworkAdapter> All();

    /// The adapter that has `address`, or else the first whose network holds it.
    static std::optional<NetworkAdapter> Find(std::uint32_t address);
    /// The same among adapters listed before.
    static const NetworkAdapter* Find(std::span<const NetworkAdapter> adapters, std::uint32_t address);

    /// The first address that the machine's own name resolves to, or 0.
    static std::uint32_t AddressOfHostName();
};

} // namespace Platform
