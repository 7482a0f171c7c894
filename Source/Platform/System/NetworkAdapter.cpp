/*
 * Lists the machine's IPv4 adapters and picks the one that has or can reach a given address.
 * Nothing is kept between calls: the list comes fresh from getifaddrs, which reports an
 * interface's IPv4 and hardware addresses as separate entries, so they are joined here by
 * interface index. A caller with several lookups can take one list from All and search it with the
 * span form of Find.
 */
#include "Platform/System/NetworkAdapter.h"

#include <algorithm>
#include <memory>

#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <unistd.h>

namespace Platform {
namespace {

// An entry may come without an address, so the null test has to come first.
bool HasFamily(const ifaddrs& entry, int family) {
    return entry.ifa_addr && entry.ifa_addr->sa_family == family;
}

std::uint32_t HostOrderAddress(const sockaddr* address) {
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

std::optional<NetworkAdapter::HardwareAddress> FindEthernetAddress(const ifaddrs* entries, unsigned interface) {
    for (const ifaddrs* entry = entries; entry; entry = entry->ifa_next) {
        if (!HasFamily(*entry, AF_PACKET))
            continue;
        const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (static_cast<unsigned>(link.sll_ifindex) == interface && link.sll_hatype == ARPHRD_ETHER) {
            NetworkAdapter::HardwareAddress address;
            std::copy_n(link.sll_addr, address.size(), address.begin());
            return address;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<NetworkAdapter> NetworkAdapter::All() {
    ifaddrs* entries = nullptr;
    if (getifaddrs(&entries) != 0)
        return {};
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(entries, freeifaddrs);

    std::vector<NetworkAdapter> adapters;
    for (const ifaddrs* entry = entries; entry; entry = entry->ifa_next) {
        // IFF_UP only says that the interface is switched on. One without a working link is still
        // listed, with HasLink false.
        if (!HasFamily(*entry, AF_INET) || !(entry->ifa_flags & IFF_UP))
            continue;
        const unsigned interface = if_nametoindex(entry->ifa_name);
        adapters.push_back({.Name = entry->ifa_name,
                            .Interface = interface,
                            .Address = HostOrderAddress(entry->ifa_addr),
                            .Netmask = HostOrderAddress(entry->ifa_netmask),
                            .HasLink = (entry->ifa_flags & IFF_RUNNING) != 0,
                            .EthernetAddress = FindEthernetAddress(entries, interface)});
    }
    return adapters;
}

std::optional<NetworkAdapter> NetworkAdapter::Find(std::uint32_t address) {
    const auto adapters = All();
    const NetworkAdapter* found = Find(adapters, address);
    return found ? std::optional(*found) : std::nullopt;
}

// An exact match anywhere in the list beats a shared network earlier in it. With a 24-bit netmask,
// last bytes 10 and 77 differ by XOR in 71, which the mask clears, so they share a network. The
// result points into the caller's list.
const NetworkAdapter* NetworkAdapter::Find(std::span<const NetworkAdapter> adapters, std::uint32_t address) {
    auto found = std::ranges::find(adapters, address, &NetworkAdapter::Address);
    if (found == adapters.end()) {
        found = std::ranges::find_if(
            adapters, [&](const NetworkAdapter& adapter) { return !((adapter.Address ^ address) & adapter.Netmask); });
    }
    return found != adapters.end() ? &*found : nullptr;
}

std::uint32_t NetworkAdapter::AddressOfHostName() {
    // Zero-filled and one byte longer than gethostname is told, so the name stays terminated even
    // if it is cut.
    std::array<char, 260> name{};
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (gethostname(name.data(), name.size() - 1) != 0 || getaddrinfo(name.data(), nullptr, &wanted, &found) != 0)
        return 0;
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, freeaddrinfo);
    return HostOrderAddress(found->ai_addr);
}

} // namespace Platform
