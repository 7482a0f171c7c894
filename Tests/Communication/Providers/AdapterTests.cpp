#include "Communication/Base/Manager.h"
#include "Core/IO/StoredValue.h"
#include "Platform/System/Socket.h"
#include "Services/ProviderRegistryStore.h"

#include "Tests/Communication/Providers/LevelWatcher.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/Network/PrivateNetwork.h"

#include <gmock/gmock.h>

#include <map>

namespace Communication::Providers {
namespace {

using namespace std::chrono_literals;
using namespace Tests;
using Platform::Socket;

constexpr std::uint32_t Stage = IPv4(10, 1, 0, 1);
constexpr std::uint32_t Renewed = IPv4(10, 2, 0, 1);

/// The memberships of the sACN groups on one adapter.
std::map<std::uint32_t, int> SacnMemberships(const std::string& adapter) {
    auto memberships = GroupMemberships(adapter);
    std::erase_if(memberships,
                  [](const auto& membership) { return membership.first >> 16 != IPv4(239, 255, 0, 0) >> 16; });
    return memberships;
}

/// Each of the 256 groups of the universes that the sACN provider receives by default, joined once.
std::map<std::uint32_t, int> EachGroupOnce() {
    std::map<std::uint32_t, int> memberships;
    for (std::uint32_t universe = 1; universe <= 256; ++universe)
        memberships[IPv4(239, 255, universe >> 8, universe & 0xFF)] = 1;
    return memberships;
}

/// A console on this machine, which hears its own multicast through the memberships of the adapter that sends it.
class AdapterChanges : public testing::Test {
protected:
    /// The console's socket belongs to the network in which it is made.
    AdapterChanges() {
        EnterPrivateNetwork();
        m_console = Socket(Socket::Kinds::Datagram);
    }
    ~AdapterChanges() override { Application::CreateProviderRegistryStore("sACN").DeleteValue("Adapter"); }

    /// Sends levels for universe 1 through an adapter until they arrive.
    [[nodiscard]] bool Arrives(Base::Manager& manager, std::uint32_t adapter, std::uint8_t level) {
        LevelWatcher watcher(manager, 0);
        m_console.SetMulticastInterface(adapter);
        return Eventually(
            [&] {
                const ByteVector packet = SacnPacket{.Sequence = ++m_sequence, .Levels = {level}}.Bytes();
                m_console.SendTo({IPv4(239, 255, 0, 1), 5568}, packet);
                return watcher.Look().Primary[0] == level;
            },
            10s);
    }

private:
    Socket m_console;
    std::uint8_t m_sequence = 0;
};

TEST_F(AdapterChanges, TheGroupsAreJoinedOnAnAdapterFromWhenItHasAnAddressUntilItGoes) {
    const auto manager = Base::Manager::Create();
    AddAdapter("stage", "10.1.0.1/16");
    EXPECT_TRUE(Arrives(*manager, Stage, 1));
    EXPECT_EQ(SacnMemberships("stage"), EachGroupOnce());

    ChangeNetwork("ip address add 10.2.0.1/16 broadcast + dev stage && ip address del 10.1.0.1/16 dev stage");
    EXPECT_TRUE(Arrives(*manager, Renewed, 2));
    EXPECT_TRUE(Eventually([] { return SacnMemberships("stage") == EachGroupOnce(); }));

    // Switched off, it keeps no membership of the program's.
    ChangeNetwork("ip link set stage down");
    EXPECT_TRUE(Eventually([] { return SacnMemberships("stage").empty(); }));
    ChangeNetwork("ip link set stage up");
    EXPECT_TRUE(Arrives(*manager, Renewed, 3));

    ChangeNetwork("ip link delete stage");
    EXPECT_TRUE(Arrives(*manager, Loopback, 4));
    EXPECT_EQ(SacnMemberships("lo"), EachGroupOnce());
}

TEST_F(AdapterChanges, AChosenAdapterIsReceivedWhereverItsAddressIsAndCostsOneLineWhileItIsAway) {
    Application::CreateProviderRegistryStore("sACN").SetBinary("Adapter",
                                                               Core::IO::BytesOf(std::array<std::uint32_t, 1>{Stage}));
    AddAdapter("office", "10.3.0.1/16");
    testing::internal::CaptureStderr();
    auto manager = Base::Manager::Create();

    AddAdapter("stage", "10.1.0.1/16");
    EXPECT_TRUE(Arrives(*manager, Stage, 1));
    EXPECT_EQ(SacnMemberships("stage"), EachGroupOnce());

    // The address goes, and comes back on another adapter.
    ChangeNetwork("ip address del 10.1.0.1/16 dev stage");
    EXPECT_TRUE(Eventually([] { return SacnMemberships("stage").empty(); }));
    ChangeNetwork("ip address add 10.1.0.1/16 broadcast + dev office");
    EXPECT_TRUE(Arrives(*manager, Stage, 2));
    EXPECT_EQ(SacnMemberships("office"), EachGroupOnce());
    EXPECT_THAT(SacnMemberships("stage"), testing::IsEmpty());
    EXPECT_THAT(SacnMemberships("lo"), testing::IsEmpty());

    // Both go, and a new one gets it.
    ChangeNetwork("ip link delete office && ip link delete stage");
    AddAdapter("stage", "10.1.0.1/16");
    EXPECT_TRUE(Arrives(*manager, Stage, 3));
    manager.reset();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("sACN: [^\n]*10\\.1\\.0\\.1 cannot be opened[^\n]*\n"));
}

} // namespace
} // namespace Communication::Providers
