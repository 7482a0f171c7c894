// Project universes bound to the live universes of the real providers, which receive hand-written datagrams.

#include "Communication/Providers/SacnProvider.h"
#include "Platform/System/Socket.h"
#include "Services/ProviderRegistryStore.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/Network/OlaConsole.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/SteppedClock.h"

namespace Model::Base {
namespace {

using namespace std::chrono_literals;
using Platform::Socket;

struct InPrivateNetwork {
    InPrivateNetwork() { Tests::EnterPrivateNetwork(); }
};

/// The real providers in a network of their own, in the services record before the project is made.
class RealProviders : private InPrivateNetwork {
protected:
    ~RealProviders() {
        m_services.reset();
        manager.reset();
        for (const char* setting : {"FirstUniverse", "UniverseCount"})
            Application::CreateProviderRegistryStore("sACN").DeleteValue(setting);
    }

    Tests::SteppedClock clock;
    std::unique_ptr<Communication::Base::Manager> manager = Communication::Base::Manager::Create();

private:
    std::optional<ServicesScope> m_services{std::in_place, Services{.CommunicationManager = manager.get()}};
};

class UniverseLiveInputTest : protected RealProviders, public Tests::ProjectTest {
protected:
    static bool Shows(const Universe& universe, std::uint8_t level) {
        return Tests::Eventually([&] { return universe.GetOutputLevel(0) == level; });
    }

    void SetSacnRange(std::uint32_t first, std::uint32_t count) {
        static_cast<Communication::Providers::SacnProvider&>(*manager->FindProvider("sACN")).SetRange(first, count);
    }

    void SendArtNet(const Tests::ByteVector& packet) { m_sender.SendTo({Tests::Loopback, 6454}, packet); }
    void SendSacn(const Tests::SacnPacket& packet) { m_sender.SendTo({Tests::Loopback, 5568}, packet.Bytes()); }

private:
    Socket m_sender{Socket::Kinds::Datagram};
};

TEST_F(UniverseLiveInputTest, UniversesAbove256FollowTheirOwnPortAddressAndSacnUniverse) {
    SetSacnRange(1, 300);
    std::vector<Universe*> universes;
    for (std::int32_t number = 1; number <= 300; ++number)
        universes.push_back(&Tests::AddUniverse(project, number));
    const Universe& first = *universes[0];
    const Universe& high = *universes[256];

    SendArtNet(Tests::ArtDmx(0, 0, {11, 0}));
    SendArtNet(Tests::ArtDmx(256, 0, {22, 0}));
    EXPECT_TRUE(Shows(first, 11));
    EXPECT_TRUE(Shows(high, 22));
    EXPECT_EQ(high.GetExternalUniverseName(), "ArtNet Universe 0, Sub-Net 0, Net 1 (Input 257)");
    EXPECT_FALSE(universes[255]->IsLinked());
    EXPECT_FALSE(universes[257]->IsLinked());

    // Art-Net goes before sACN at one position until it has been silent for ten seconds. Those seconds lose the first
    // sACN sender too, and until its loss is noticed universe 257 may follow it and show its levels, so the senders
    // that go on send new ones.
    SendSacn({.Universe = 257, .Levels = {33, 0}});
    EXPECT_TRUE(Tests::Eventually([&] { return manager->GetUniverseEntries().size() == 3; }));
    clock.Step(10s);
    SendSacn({.Universe = 257, .Sequence = 1, .Levels = {44, 0}});
    SendArtNet(Tests::ArtDmx(0, 0, {12, 0}));
    EXPECT_TRUE(Shows(high, 44));
    EXPECT_EQ(high.GetExternalUniverseName(), "sACN Universe 257");
    EXPECT_TRUE(Shows(first, 12));
}

TEST_F(UniverseLiveInputTest, TheProvidersHearWhichUniversesTheProjectFollowsByNumberAndByName) {
    using Listened = Communication::Base::ListenedUniverses;
    Universe& first = Tests::AddUniverse(project, 1);
    Universe& high = Tests::AddUniverse(project, 301);
    EXPECT_EQ(manager->GetListenedUniverses(), (Listened{.Positions = {0, 300}}));

    // A universe that follows a source by name and not by number.
    SendArtNet(Tests::ArtDmx(7, 0, {1, 0}));
    ASSERT_TRUE(Tests::Eventually([&] { return !manager->FindUniverseByRecreationData("ArtNet/7").IsNil(); }));
    {
        const WriteGuard guard(project);
        high.BlockAutoConnection.Set(true, WithoutUndo);
        high.SetExternalUniverse(manager->FindUniverseByRecreationData("ArtNet/7"), "ArtNet/7");
        first.PatchBase.Set(5, WithoutUndo);
    }
    EXPECT_EQ(manager->GetListenedUniverses(), (Listened{.Positions = {4}, .Names = {"ArtNet/7"}}));
    {
        const WriteGuard guard(project);
        project.Universes.Remove(first);
    }
    EXPECT_EQ(manager->GetListenedUniverses(), (Listened{.Names = {"ArtNet/7"}}));
}

TEST_F(UniverseLiveInputTest, OlaReachesUniverses1And301ByTheirAnnouncedPortAddressesWithinTwoSecondsOfPatching) {
    // OLA sends only to the nodes that announce a port-address: 300 is net 1, sub-net 2, universe 12. The console of
    // net 0 finds port-address 0, where its ports start, by the poll for the port that it moves to 1.
    const Universe& first = Tests::AddUniverse(project, 1);
    const Universe& second = Tests::AddUniverse(project, 2);
    const Universe& high = Tests::AddUniverse(project, 301);
    Tests::OlaConsole net0("artnet");
    Tests::OlaConsole net1("artnet", 18);
    ASSERT_TRUE(net0.IsReady() && net1.IsReady());
    const auto showsSoon = [](const Universe& universe, std::uint8_t level) {
        return Tests::Eventually([&] { return universe.GetOutputLevel(0) == level; }, 2s);
    };
    net1.Set(12, "30,0");
    EXPECT_TRUE(showsSoon(high, 30));
    net0.Set(16, "10,0");
    net0.Set(1, "20,0");
    EXPECT_TRUE(showsSoon(first, 10));
    EXPECT_TRUE(showsSoon(second, 20));
}

TEST_F(UniverseLiveInputTest, APreviewAloneLeavesTheLiveLevelsAndItsBlindLevelsEndWithItsSource) {
    Universe& never = Tests::AddUniverse(project, 1, "Never");
    never.BlindMode.Set(Universe::BlindModes::Never, WithoutUndo);
    const Universe& automatic = Tests::AddUniverse(project, 1, "Automatic");
    SendSacn({.Source = 1, .Levels = {50}});
    EXPECT_TRUE(Shows(never, 50));
    EXPECT_TRUE(Shows(automatic, 50));

    // The live sender goes, and what it sent holds.
    clock.Step(2600ms);
    EXPECT_TRUE(Tests::Eventually([&] { return manager->GetUniverseEntries().empty(); }));
    SendSacn({.Source = 2, .Options = Tests::SacnPacket::Preview, .Levels = {77}});
    EXPECT_TRUE(Shows(automatic, 77));
    EXPECT_EQ(never.GetOutputLevel(0), 50);

    // The preview stops, and its blind levels end when its sender is lost.
    clock.Step(2600ms);
    EXPECT_TRUE(Shows(automatic, 50));

    // Or at once when it says that it ends.
    SendSacn({.Source = 3, .Sequence = 1, .Options = Tests::SacnPacket::Preview, .Levels = {79}});
    EXPECT_TRUE(Shows(automatic, 79));
    SendSacn({.Source = 3, .Sequence = 2, .Options = Tests::SacnPacket::Terminated, .Levels = {79}});
    EXPECT_TRUE(Shows(automatic, 50));
    EXPECT_EQ(never.GetOutputLevel(0), 50);
}

TEST_F(UniverseLiveInputTest, BlindLevelsEndWhenTheirUniverseLeavesTheSacnRange) {
    const Universe& automatic = Tests::AddUniverse(project, 2);
    SendSacn({.Source = 1, .Universe = 2, .Levels = {50}});
    EXPECT_TRUE(Shows(automatic, 50));
    SendSacn({.Source = 2, .Universe = 2, .Options = Tests::SacnPacket::Preview, .Levels = {77}});
    EXPECT_TRUE(Shows(automatic, 77));

    // The preview is still being sent, but no longer heard.
    SetSacnRange(100, 10);
    EXPECT_TRUE(Tests::Eventually([&] { return manager->GetUniverseEntries().empty(); }));
    EXPECT_TRUE(Shows(automatic, 50));
    EXPECT_FALSE(automatic.IsBlindInUse());
}

} // namespace
} // namespace Model::Base
