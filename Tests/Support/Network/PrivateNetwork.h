#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Tests {

/// Moves the calling thread to a new network namespace that has only loopback, so that no traffic leaves the test and
/// no port is taken. The threads and programs that it starts from then on are there too. A failure ends the program.
void EnterPrivateNetwork();

/// Gives the private network a connected adapter, as in `AddAdapter("stage", "10.1.0.1/16")`.
void AddAdapter(const std::string& name, const std::string& address);

/// Runs commands of `ip` in the private network, as in `ChangeNetwork("ip link set stage down")`.
void ChangeNetwork(const std::string& commands);

/// How many memberships of each multicast group the private network has on an adapter, as the system lists them.
std::map<std::uint32_t, int> GroupMemberships(const std::string& adapter);

constexpr std::uint32_t IPv4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

constexpr std::uint32_t Loopback = IPv4(127, 0, 0, 1);

} // namespace Tests
