#include "Communication/Providers/SacnProvider.h"
#include "Platform/System/Socket.h"
#include "Services/ProviderRegistryStore.h"

#include "Tests/Communication/Providers/LevelWatcher.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/Network/OlaConsole.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

#include <sys/socket.h>

#include <thread>

namespace Communication::Providers {
namespace {

using namespace std::chrono_literals;
using namespace Tests;
using Platform::Socket;

class Wire : public testing::Test {
protected:
    Wire() { EnterPrivateNetwork(); }

    ~Wire() override {
        for (const char* setting : {"Adapter", "FirstUniverse", "UniverseCount"})
            Application::CreateProviderRegistryStore("sACN").DeleteValue(setting);
    }

    static bool Shows(Base::Manager& manager, std::uint8_t position, LevelWatcher::Levels levels) {
        LevelWatcher watcher(manager, position);
        return Eventually([&] { return watcher.Look().Primary == levels; });
    }

    /// Listens to the positions as a project's universes do, so that Art-Net announces them.
    void Listen(Base::Manager& manager, std::vector<std::uint32_t> positions) {
        manager.SetListenedUniverses(&m_follower, {.Positions = std::move(positions)});
    }

private:
    struct Follower final : Base::Manager::Handler {};

    Follower m_follower;
};

TEST_F(Wire, OlaSetsLevelsOverSacn) {
    OlaConsole console("sacn");
    ASSERT_TRUE(console.IsReady());
    const auto manager = Base::Manager::Create();
    console.Set(3, "1,2,3");
    EXPECT_TRUE(Shows(*manager, 2, {1, 2, 3}));
    console.Set(1, "10,20,30");
    EXPECT_TRUE(Shows(*manager, 0, {10, 20, 30}));
    console.Set(256, "4,5,6");
    EXPECT_TRUE(Shows(*manager, 255, {4, 5, 6}));
}

TEST_F(Wire, OlaFindsTheProgramByItsPollRepliesOnEachSubNetAndSetsLevelsOverArtNet) {
    // Each console is one OLA node, whose ports share a sub-net, and OLA's universe N is then port-address N. It sends
    // a universe only to the nodes whose replies to its last poll announce it, which are those that the project listens
    // to. It polls every 10 s or so, and when it moves a port away from port-address 0, where its ports start: so the
    // first console finds port-address 0 by the poll for 1, and the second console polls twice within a few
    // milliseconds.
    OlaConsole subNet0("artnet");
    OlaConsole subNet1("artnet", 1);
    OlaConsole subNet3("artnet", 3);
    OlaConsole subNet15("artnet", 15);
    ASSERT_TRUE(subNet0.IsReady() && subNet1.IsReady() && subNet3.IsReady() && subNet15.IsReady());
    const auto manager = Base::Manager::Create();
    Listen(*manager, {0, 1, 17, 18, 49, 255});
    const std::vector<std::pair<OlaConsole*, std::vector<int>>> patches{
        {&subNet0, {0, 1}}, {&subNet1, {17, 18}}, {&subNet3, {49}}, {&subNet15, {255}}};
    const auto levelOf = [](int portAddress) { return portAddress % 250 + 1; };
    for (const auto& [console, portAddresses] : patches) {
        std::vector<std::unique_ptr<LevelWatcher>> watchers;
        for (const int portAddress : portAddresses) {
            watchers.push_back(std::make_unique<LevelWatcher>(*manager, static_cast<std::uint8_t>(portAddress)));
            const std::string level = std::to_string(levelOf(portAddress));
            console->Set(portAddress, level + "," + level + "," + level);
        }
        const auto showsAll = [&] {
            for (std::size_t index = 0; index < watchers.size(); ++index) {
                const int level = levelOf(portAddresses[index]);
                if (watchers[index]->Look().Primary != LevelWatcher::Levels{level, level, level})
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(Eventually(showsAll, 2s)) << portAddresses.front();
    }
}

TEST_F(Wire, OlaReachesAnnouncedPortAddressesOfNet1AndOfNet0WithinTwoSecondsOfPatching) {
    // Port-address 300 is net 1, sub-net 2, universe 12, which a project's universe 301 follows. OLA polls when it
    // moves a port away from where its ports start, and the console of net 0 finds port-address 0, where they start,
    // by the poll for 1, as it patches both at once.
    OlaConsole net0("artnet");
    OlaConsole net1("artnet", 18);
    ASSERT_TRUE(net0.IsReady() && net1.IsReady());
    const auto manager = Base::Manager::Create();
    Listen(*manager, {0, 1, 300});
    const auto reaches = [&](int portAddress) {
        return Eventually(
            [&] { return !manager->FindUniverseByRecreationData(Format("ArtNet/{0}", portAddress)).IsNil(); }, 2s);
    };
    net1.Set(12, "7,8,9");
    EXPECT_TRUE(reaches(300));
    net0.Set(16, "7,8,9");
    net0.Set(1, "7,8,9");
    EXPECT_TRUE(reaches(0));
    EXPECT_TRUE(reaches(1));
}

TEST_F(Wire, OlaKeepsSendingOverArtNetWhileAFloodOfPollsComesFromSixtyAddresses) {
    // OLA polls every 10 s, and after three polls without an answer it sends the program nothing more. Meanwhile 60
    // addresses poll five times a second each.
    OlaConsole console("artnet");
    ASSERT_TRUE(console.IsReady());
    const auto manager = Base::Manager::Create();
    Listen(*manager, {0, 1});
    LevelWatcher watcher(*manager, 1);
    int level = 1;
    console.Set(1, "1,1,1");
    ASSERT_TRUE(Eventually([&] { return watcher.Look().Primary[0] == level; }, 20s));

    std::vector<std::unique_ptr<Socket>> flood;
    for (std::uint32_t index = 0; index < 60; ++index) {
        flood.push_back(std::make_unique<Socket>(Socket::Kinds::Datagram));
        ASSERT_TRUE(flood.back()->Bind({IPv4(127, 0, 3, 1 + index), 6454}));
    }
    const auto polls = ArtPoll(0x02);
    auto next = std::chrono::steady_clock::now();
    const auto end = next + 40s;
    for (auto window = next; next < end;) {
        for (const auto& poller : flood)
            poller->SendTo({Loopback, 6454}, polls);
        std::this_thread::sleep_until(next += 200ms);
        if (watcher.Look().Primary[0] == level) {
            level = level % 250 + 1;
            const std::string levels = std::to_string(level);
            console.Set(1, levels + "," + levels + "," + levels);
            window = next;
        }
        ASSERT_LT(next - window, 5s) << "levels stood still at " << level;
    }
}

TEST_F(Wire, ArtNetGoesBeforeSacnUntilItsTimerFindsItSilent) {
    SteppedClock clock;
    const auto manager = Base::Manager::Create();
    Socket sender(Socket::Kinds::Datagram);
    sender.SendTo({Loopback, 6454}, ArtDmx(0, 0, {1, 1}));
    EXPECT_TRUE(Shows(*manager, 0, {1, 1}));

    clock.Step(9s);
    sender.SendTo({Loopback, 5568}, SacnPacket{.Levels = {2, 2}}.Bytes());
    EXPECT_TRUE(Eventually([&] { return manager->GetUniverseEntries().size() == 2; }));
    EXPECT_TRUE(Shows(*manager, 0, {1, 1}));

    clock.Step(1s);
    EXPECT_TRUE(Shows(*manager, 0, {2, 2}));
}

TEST_F(Wire, SettingsTakeEffectAtOnceAndAreKept) {
    constexpr std::uint32_t Stage = IPv4(10, 1, 0, 1);
    AddAdapter("stage", "10.1.0.1/16");
    const SteppedClock clock;
    Socket sender(Socket::Kinds::Datagram);
    const auto send = [&](std::uint32_t adapter, std::uint16_t universe) {
        sender.SetMulticastInterface(adapter);
        sender.SendTo({IPv4(239, 255, universe / 256, universe % 256), 5568}, SacnPacket{.Universe = universe}.Bytes());
    };
    const auto expectOnly = [](const Base::Manager& manager, const String& name) {
        EXPECT_TRUE(Eventually([&] { return !manager.FindUniverseByRecreationData(name).IsNil(); }));
        EXPECT_EQ(manager.GetUniverseEntries().size(), 1u);
    };

    auto manager = Base::Manager::Create();
    send(Loopback, 1);
    expectOnly(*manager, "sACN/1");
    const auto settings = manager->FindProvider("sACN")->GetSettingsProperties();
    ASSERT_EQ(settings.size(), 3u);
    auto& adapter = static_cast<Core::Types::AlternativesProperty&>(*settings[0]);
    EXPECT_EQ(adapter.GetText(), "All");
    adapter.SetValue(static_cast<std::int32_t>(Stage));
    static_cast<Core::Types::IntProperty&>(*settings[1]).SetValue(1000);
    static_cast<Core::Types::IntProperty&>(*settings[2]).SetValue(2);

    for (int run = 0; run < 2; ++run) {
        send(Loopback, 1000);
        send(Stage, 1002);
        send(Stage, 1001);
        expectOnly(*manager, "sACN/1001");
        manager.reset();
        manager = Base::Manager::Create();
    }
    EXPECT_EQ(Core::RegistryStore("Provider sACN").GetDWORD("FirstUniverse"), 1000u);
}

TEST_F(Wire, APortThatIsTakenCostsOneLineAndOneProtocol) {
    Socket rival(Socket::Kinds::Datagram);
    const int no = 0;
    setsockopt(rival.Number(), SOL_SOCKET, SO_REUSEADDR, &no, sizeof no);
    ASSERT_TRUE(rival.Bind({0, 6454}));

    testing::internal::CaptureStderr();
    const auto manager = Base::Manager::Create();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("Art-Net: [^\n]*6454[^\n]*in use[^\n]*\n"));

    rival.SendTo({Loopback, 5568}, SacnPacket{.Levels = {2, 2}}.Bytes());
    EXPECT_TRUE(Shows(*manager, 0, {2, 2}));
}

} // namespace
} // namespace Communication::Providers
