#include "Tests/Support/Network/PrivateNetwork.h"

#include "Tests/Support/Eventually.h"

#include "Platform/System/NetworkAdapter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace Tests {
namespace {

/// Only root may make a network namespace, and a program that has threads can no longer enter a user namespace. So one
/// that links this file starts again as the root of its own.
__attribute__((constructor)) void BecomeRootOfOwnNamespace(int argc, char** argv) {
    if (geteuid() == 0)
        return;
    std::vector<const char*> command{"unshare", "--map-root-user", "--net"};
    command.insert(command.end(), argv, argv + argc + 1);
    execvp(command.front(), const_cast<char**>(command.data()));
}

void Require(bool done, const std::string& what) {
    if (done)
        return;
    std::fprintf(stderr, "The test's private network failed at: %s\n", what.c_str());
    std::abort();
}

} // namespace

void ChangeNetwork(const std::string& commands) {
    Require(std::system(("PATH=$PATH:/usr/sbin; " + commands).c_str()) == 0, commands);
}

std::map<std::uint32_t, int> GroupMemberships(const std::string& adapter) {
    std::ifstream list("/proc/thread-self/net/igmp");
    std::map<std::uint32_t, int> memberships;
    std::string device;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front()))) {
            fields >> device >> device;
            continue;
        }
        // A group is the hexadecimal number of its bytes in memory, so the first is last.
        std::uint32_t group = 0;
        int users = 0;
        if (device == adapter && fields >> std::hex >> group >> std::dec >> users)
            memberships[__builtin_bswap32(group)] = users;
    }
    return memberships;
}

void EnterPrivateNetwork() {
    Require(unshare(CLONE_NEWNET) == 0, "unshare");
    ChangeNetwork("ip link set lo up");
}

void AddAdapter(const std::string& name, const std::string& address) {
    ChangeNetwork("ip link add " + name + " type veth peer name " + name + "-far && ip address add " + address +
                  " broadcast + dev " + name + " && ip link set " + name + "-far up && ip link set " + name + " up");
    const auto isConnected = [&](const auto& adapter) { return adapter.Name == name && adapter.HasLink; };
    Require(Eventually([&] { return std::ranges::any_of(Platform::NetworkAdapter::All(), isConnected); }), name);
}

} // namespace Tests
