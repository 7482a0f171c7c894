#include "Application/Services/ProviderRegistryStore.h"
#include "Communication/Providers/SacnProvider.h"
#include "Platform/System/Socket.h"

#include "Tests/Communication/Providers/LevelWatcher.h"
#include "Tests/Support/CapturedLog.h"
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
    // a universe only to the nodes whose replies to its last poll announce it. It polls every 10 s or so, and when it
    // moves a port away from port-address 0, where its ports start: so the first console finds port-address 0 by the
    // poll for 1, and the second console polls twice within a few milliseconds. 255 is the last that a project's
    // universe follows.
    OlaConsole subNet0("artnet");
    OlaConsole subNet1("artnet", 1);
    OlaConsole subNet3("artnet", 3);
    OlaConsole subNet15("artnet", 15);
    ASSERT_TRUE(subNet0.IsReady() && subNet1.IsReady() && subNet3.IsReady() && subNet15.IsReady());
    const auto manager = Base::Manager::Create();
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

TEST_F(Wire, EachPollIsAnsweredAndOnlyAFloodIsHeldBack) {
    SteppedClock clock;
    CapturedLog log;
    const auto manager = Base::Manager::Create();
    Socket poller(Socket::Kinds::Datagram);
    ASSERT_TRUE(poller.Bind({IPv4(127, 0, 0, 2), 6454}));
    std::vector<ByteVector> replies;
    const auto pollAndCollect = [&] {
        const std::size_t count = replies.size() + 64;
        poller.SendTo({Loopback, 6454}, ArtPoll());
        return Eventually([&] {
            for (ByteVector reply(300); const std::size_t size = poller.Receive(reply);)
                replies.push_back(ToVector(std::span(reply).first(size)));
            return replies.size() >= count;
        });
    };

    // A console polls again for each port that it patches, and each answer has all 64 replies, counted from 1.
    ASSERT_TRUE(pollAndCollect());
    clock.Step(10ms);
    ASSERT_TRUE(pollAndCollect());
    poller.SendTo({Loopback, 6454}, ArtDmx(21, 0, {1, 1}));
    ASSERT_TRUE(Shows(*manager, 21, {1, 1}));
    ASSERT_TRUE(pollAndCollect());
    for (std::size_t reply = 0; reply < replies.size(); ++reply)
        EXPECT_EQ(replies[reply].at(211), reply % 64 + 1) << reply;

    // The sixth reply announces port-addresses 20 to 23, and once levels have come, that 21 receives.
    ByteBuilder sixth;
    sixth.CString("Art-Net").Hex("0021 7f000001 3619 0000 00 01 00ff").Fill(4);
    sixth.Text("Scenovant").Fill(9).Text("Lumaret Scenovant").Fill(47 + 64);
    sixth.Hex("0004 80808080 00000000 00800000 00000000 14151617").Fill(6).Hex("06 000000000000 7f000001 06 08");
    ByteVector receiving = sixth.Fill(26).Bytes();
    EXPECT_EQ(replies[128 + 5], receiving);
    receiving.at(183) = 0;
    EXPECT_EQ(replies[64 + 5], receiving);

    // The last announces the end of net 0: sub-net 15, universes 12 to 15.
    EXPECT_EQ(replies[63].at(18), 0);
    EXPECT_EQ(replies[63].at(19), 15);
    EXPECT_THAT(std::span(replies[63]).subspan(190, 4), testing::ElementsAre(0xFC, 0xFD, 0xFE, 0xFF));

    // Past twenty polls a second from one address, a flood gets no answer.
    clock.Step(1s);
    log.Take();
    for (int poll = 0; poll < 25; ++poll)
        poller.SendTo({Loopback, 6454}, ArtPoll());
    std::size_t heldBack = 0;
    const auto countHeldBack = [&] {
        for (const std::string& line : log.Take())
            heldBack += line.find("too fast") != std::string::npos;
        return heldBack;
    };
    EXPECT_TRUE(Eventually([&] { return countHeldBack() >= 5; }));
    clock.Step(1s);
    ASSERT_TRUE(pollAndCollect());
    EXPECT_EQ(countHeldBack(), 5u);
}

TEST_F(Wire, AllPollersTogetherGetAHundredAnswersASecond) {
    SteppedClock clock;
    CapturedLog log;
    const auto manager = Base::Manager::Create();
    struct Poller {
        Socket Port{Socket::Kinds::Datagram};
        std::size_t Replies = 0;
    };
    const auto makePollers = [](std::uint32_t first, int count) {
        std::vector<std::unique_ptr<Poller>> pollers;
        for (int index = 0; index < count; ++index) {
            pollers.push_back(std::make_unique<Poller>());
            EXPECT_TRUE(pollers.back()->Port.Bind({first + index, 6454}));
        }
        return pollers;
    };
    const auto poll = [](Poller& poller, int times) {
        for (int time = 0; time < times; ++time)
            poller.Port.SendTo({Loopback, 6454}, ArtPoll());
    };
    const auto drain = [](Poller& poller) {
        for (ByteVector reply(300); poller.Port.Receive(reply) != 0;)
            ++poller.Replies;
        return poller.Replies;
    };
    const auto hasReplies = [&](Poller& poller, std::size_t count) {
        return Eventually([&] { return drain(poller) >= count; }, 5s);
    };
    std::vector<std::string> heldBack;
    const auto takeHeldBack = [&] {
        for (std::string& line : log.Take())
            if (line.find("dropped") != std::string::npos)
                heldBack.push_back(std::move(line));
        return heldBack.size();
    };

    // Ten controllers each patch eight ports at once, and so poll nine times: each poll has its 64 replies.
    const auto controllers = makePollers(IPv4(127, 0, 1, 1), 10);
    for (const auto& controller : controllers)
        poll(*controller, 9);
    for (const auto& controller : controllers)
        EXPECT_TRUE(hasReplies(*controller, 9 * 64));

    // A second later 64 forged pollers send 20 polls each, within the limit of one address. The first five have the
    // hundred answers of that second, and each of the others is told of in the log once.
    clock.Step(1s);
    const auto forged = makePollers(IPv4(127, 0, 2, 1), 64);
    for (std::size_t index = 0; index < forged.size(); ++index) {
        poll(*forged[index], 20);
        if (index < 5)
            ASSERT_TRUE(hasReplies(*forged[index], 20 * 64)) << index;
        else
            ASSERT_TRUE(Eventually([&] { return takeHeldBack() >= index - 4; }, 5s)) << index;
    }
    std::this_thread::sleep_for(100ms);
    std::size_t replies = 0;
    for (const auto& poller : forged)
        replies += drain(*poller);
    EXPECT_EQ(replies, 100u * 64);
    ASSERT_EQ(takeHeldBack(), 59u);
    EXPECT_THAT(heldBack.front(),
                testing::HasSubstr("from 127.0.2.6 dropped: the pollers together have had their 100"));
    EXPECT_THAT(heldBack.back(), testing::HasSubstr("from 127.0.2.64 dropped: "));

    // The next second answers again.
    clock.Step(1s);
    poll(*controllers.front(), 1);
    EXPECT_TRUE(hasReplies(*controllers.front(), 10 * 64));
    EXPECT_EQ(takeHeldBack(), 59u);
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
