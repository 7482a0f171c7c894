#include "Tests/Support/Network/PrivateNetwork.h"

#include "Tests/Support/Eventually.h"

#include "Platform/System/NetworkAdapter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

void RunNetworkCommand(const std::string& command) {
    Require(std::system(("PATH=$PATH:/usr/sbin; " + command).c_str()) == 0, command);
}

} // namespace

void EnterPrivateNetwork() {
    Require(unshare(CLONE_NEWNET) == 0, "unshare");
    RunNetworkCommand("ip link set lo up");
}

void AddAdapter(const std::string& name, const std::string& address) {
    RunNetworkCommand("ip link add " + name + " type veth peer name " + name + "-far && ip address add " + address +
                      " broadcast + dev " + name + " && ip link set " + name + "-far up && ip link set " + name +
                      " up");
    const auto isConnected = [&](const auto& adapter) { return adapter.Name == name && adapter.HasLink; };
    Require(Eventually([&] { return std::ranges::any_of(Platform::NetworkAdapter::All(), isConnected); }), name);
}

} // namespace Tests
