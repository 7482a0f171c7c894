// Project universes bound to the live universes of the real providers, which receive hand-written datagrams.

#include "Application/Services/ProviderRegistryStore.h"
#include "Communication/Providers/SacnProvider.h"
#include "Platform/System/Socket.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/SteppedClock.h"

namespace Model::Base {
namespace {

using namespace std::chrono_literals;
using Platform::Socket;

// Enters the private network in a base class, since bases are built before members. The manager, a
// member of the derived class, is therefore created when the network is already in place.
struct InPrivateNetwork {
    InPrivateNetwork() { Tests::EnterPrivateNetwork(); }
};

/// The real providers in a network of their own, in the services record before the project is made.
class RealProviders : private InPrivateNetwork {
protected:
    // The order matters: the services record holds a plain pointer to the manager, so it goes
    // first, then the manager, and the stored setting is deleted once no manager is left.
    ~RealProviders() {
        m_services.reset();
        manager.reset();
        Application::CreateProviderRegistryStore("sACN").DeleteValue("UniverseCount");
    }

    // Declared before the manager, so the stepped clock is there when the manager is created and
    // is destroyed after it.
    Tests::SteppedClock clock;
    std::unique_ptr<Communication::Base::Manager> manager = Communication::Base::Manager::Create();

private:
    std::optional<ServicesScope> m_services{std::in_place, Services{.CommunicationManager = manager.get()}};
};

// The order of the bases puts the services record in place before the project, and takes the
// project down before the manager goes.
class UniverseNumberTest : protected RealProviders, public Tests::ProjectTest {};

TEST_F(UniverseNumberTest, UniversesAbove256FollowTheirOwnPortAddressAndSacnUniverse) {
    // The range has to take in sACN universe 257, which a datagram further down carries.
    static_cast<Communication::Providers::SacnProvider&>(*manager->FindProvider("sACN")).SetRange(1, 300);
    std::vector<Universe*> universes;
    for (std::int32_t number = 1; number <= 300; ++number)
        universes.push_back(&Tests::AddUniverse(project, number));
    const Universe& first = *universes[0];
    // Index 256 holds number 257, whose port-address is 256: net 1, sub-net 0, universe 0. Cut to
    // eight bits, that address would be 0, the one that the first universe follows.
    const Universe& high = *universes[256];
    const auto shows = [](const Universe& universe, std::uint8_t level) {
        return Tests::Eventually([&] { return universe.GetOutputLevel(0) == level; });
    };

    Socket sender(Socket::Kinds::Datagram);
    sender.SendTo({Tests::Loopback, 6454}, Tests::ArtDmx(0, 0, {11, 0}));
    sender.SendTo({Tests::Loopback, 6454}, Tests::ArtDmx(256, 0, {22, 0}));
    EXPECT_TRUE(shows(first, 11));
    EXPECT_TRUE(shows(high, 22));
    EXPECT_EQ(high.GetExternalUniverseName(), "ArtNet Universe 0, Sub-Net 0, Net 1 (Input 257)");
    // Numbers 256 and 258, on either side of 257, got no datagram and must not be drawn to its
    // source.
    EXPECT_FALSE(universes[255]->IsLinked());
    EXPECT_FALSE(universes[257]->IsLinked());

    // Art-Net goes before sACN at one position until it has been silent for ten seconds.
    sender.SendTo({Tests::Loopback, 5568}, Tests::SacnPacket{.Universe = 257, .Levels = {33, 0}}.Bytes());
    // Two Art-Net entries and one sACN entry make three. The wait makes sure that the sACN
    // datagram has arrived before the clock moves.
    EXPECT_TRUE(Tests::Eventually([&] { return manager->GetUniverseEntries().size() == 3; }));
    clock.Step(10s);
    sender.SendTo({Tests::Loopback, 5568}, Tests::SacnPacket{.Universe = 257, .Sequence = 1, .Levels = {33, 0}}.Bytes());
    sender.SendTo({Tests::Loopback, 6454}, Tests::ArtDmx(0, 0, {11, 0}));
    EXPECT_TRUE(shows(high, 33));
    EXPECT_EQ(high.GetExternalUniverseName(), "sACN Universe 257");
    EXPECT_TRUE(shows(first, 11));
}

} // namespace
} // namespace Model::Base
