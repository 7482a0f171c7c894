#include "Core/Networking/Network.h"
#include "Core/Networking/TCPSocket.h"
#include "Core/Networking/UDPSocket.h"

#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/SteppedClock.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <gmock/gmock.h>

namespace Core::Networking {
namespace {

using namespace Tests;
using namespace std::chrono_literals;
using testing::ElementsAre;

class Sockets : public testing::Test {
protected:
    Sockets() {
        EnterPrivateNetwork();
        m_events = EventManager::Create("Sockets");
    }

    CapturedLog m_log;
    std::unique_ptr<EventManager> m_events;
};

/// Takes whole records of 1000 bytes only, as a protocol would.
struct Peer final : TCPSocket::Handler {
    Handler* OnAccept(TCPSocket&, TCPSocket&) override { return Accepts ? this : nullptr; }
    void OnConnected(std::unique_ptr<TCPSocket> socket, bool failed) override {
        EXPECT_TRUE(Accepts && !failed);
        Connection = std::move(socket);
    }
    void OnReceive(TCPSocket&, Buffer& data) override {
        const auto records = data.Bytes().first(data.Length() / 1000 * 1000);
        Received.insert(Received.end(), records.begin(), records.end());
        data.Consume(records.size());
        ReceivedCount = Received.size();
    }
    void OnDisconnect(TCPSocket&) override { ++Disconnects; }

    bool Accepts = true;
    ByteVector Received;
    std::atomic<std::size_t> ReceivedCount = 0;
    std::atomic<int> Disconnects = 0;
    std::unique_ptr<TCPSocket> Connection;
};

TEST_F(Sockets, TenMegabytesArriveWholeAndThenOneDisconnect) {
    ByteVector sent(10'000'000);
    for (std::size_t index = 0; index < sent.size(); ++index)
        sent[index] = static_cast<std::uint8_t>(index % 251);
    Peer server;
    Peer client;
    TCPSocket listener;
    ASSERT_TRUE(listener.Listen(*m_events, &server, Loopback));
    {
        TCPSocket sender;
        ASSERT_TRUE(sender.Connect(*m_events, &client, Loopback, listener.GetLocalPort()));
        EXPECT_FALSE(sender.Connect(*m_events, &client, Loopback, listener.GetLocalPort()));
        for (std::size_t start = 0; start < sent.size(); start += 100'000)
            EXPECT_TRUE(sender.Send(std::span(sent).subspan(start, 100'000)));
        EXPECT_TRUE(Eventually([&] { return server.ReceivedCount == sent.size(); }));
    }
    EXPECT_TRUE(Eventually([&] { return server.Disconnects > 0; }));
    m_events->Stop();
    EXPECT_EQ(server.Disconnects, 1);
    EXPECT_TRUE(server.Received == sent);
    EXPECT_FALSE(server.Connection->Send(sent));
}

TEST_F(Sockets, BytesThatWereWaitingComeBeforeTheDisconnect) {
    Peer server;
    TCPSocket listener;
    ASSERT_TRUE(listener.Listen(*m_events, &server, Loopback));
    m_events->Queue()->Send([&] {
        Platform::Socket hasty(Platform::Socket::Kinds::Stream);
        EXPECT_TRUE(hasty.Connect({Loopback, listener.GetLocalPort()}));
        EXPECT_EQ(hasty.Send(ByteVector(9000)), 9000u);
    });
    EXPECT_TRUE(Eventually([&] { return server.Disconnects > 0; }));
    EXPECT_EQ(server.ReceivedCount, 9000u);
}

TEST_F(Sockets, ARefusedConnectionIsClosedAndFailuresAreLogged) {
    Peer server;
    server.Accepts = false;
    Peer client;
    TCPSocket listener;
    TCPSocket socket;
    m_log.Take();
    EXPECT_FALSE(socket.Connect(*m_events, &client, Loopback, 6553));
    EXPECT_FALSE(listener.Listen(*m_events, &server, IPv4(10, 9, 9, 9)));
    EXPECT_THAT(m_log.Take(), ElementsAre("Core::Networking::TCPSocket::Connect : Failed to connect to 127.0.0.1:6553",
                                          "Core::Networking::TCPSocket::Listen : Failed to bind to port 0"));

    ASSERT_TRUE(listener.Listen(*m_events, &server, Loopback));
    ASSERT_TRUE(socket.Connect(*m_events, &client, Loopback, listener.GetLocalPort()));
    EXPECT_TRUE(Eventually([&] { return client.Disconnects == 1; }));
}

TEST_F(Sockets, APeerThatTakesNothingIsRefusedPastTheMostThatMayWait) {
    Platform::Socket listener(Platform::Socket::Kinds::Listener);
    ASSERT_TRUE(listener.Bind({Loopback, 0}) && listener.Listen());
    Peer client;
    TCPSocket socket;
    ASSERT_TRUE(socket.Connect(*m_events, &client, Loopback, listener.LocalEndpoint().Port));
    Platform::Endpoint peer;
    const Platform::Socket accepted = listener.Accept(peer);
    ASSERT_TRUE(accepted.IsOpen());
    m_log.Take();

    // What the system buffers on both sides comes before the socket's own limit.
    const ByteVector chunk(1 << 20);
    std::size_t taken = 0;
    while (taken < 4 * TCPSocket::MaximumPendingOutput && socket.Send(chunk))
        taken += chunk.size();
    EXPECT_LT(taken, 4 * TCPSocket::MaximumPendingOutput);
    EXPECT_GE(taken, TCPSocket::MaximumPendingOutput);
    EXPECT_FALSE(socket.Send(chunk));
    EXPECT_THAT(m_log.Take(), ElementsAre(testing::HasSubstr("refuses more")));
}

/// Tells datagrams apart by their sizes.
struct Inbox final : UDPSocket::Handler {
    void OnReceive(UDPSocket&, std::uint32_t, std::uint16_t, std::span<const std::uint8_t> data) override {
        Sizes.push_back(data.size());
        Count = Sizes.size();
    }

    std::vector<std::size_t> Sizes;
    std::atomic<std::size_t> Count = 0;
};

TEST_F(Sockets, DatagramsUpToTheMaximumArriveInOrder) {
    Inbox inbox;
    UDPSocket socket;
    ASSERT_TRUE(socket.Open(*m_events, &inbox, Network::AnyAddress, 0, 0, 0));
    for (const std::size_t size : {3, 65508, 65507, 1})
        EXPECT_EQ(socket.SendTo(Loopback, socket.GetLocalPort(), ByteVector(size)), size != 65508);
    EXPECT_TRUE(Eventually([&] { return inbox.Count == 3; }));
    EXPECT_THAT(inbox.Sizes, ElementsAre(3, 65507, 1));
}

TEST_F(Sockets, AnAdapterGetsItsOwnBroadcastAndEachOf64GroupsOnce) {
    constexpr std::uint32_t Stage = IPv4(10, 1, 0, 1);
    constexpr std::uint32_t Office = IPv4(10, 2, 0, 1);
    constexpr std::uint32_t Groups = IPv4(239, 255, 0, 0);
    constexpr std::uint16_t Port = 5000;
    AddAdapter("stage", "10.1.0.1/16");
    AddAdapter("office", "10.2.0.1/16");

    Inbox inbox;
    UDPSocket socket;
    ASSERT_TRUE(socket.Open(*m_events, &inbox, Stage, 0, Port, 0));
    for (std::uint32_t group = 1; group <= 64; ++group)
        ASSERT_TRUE(socket.JoinMulticastGroup(Stage, Groups + group));

    Platform::Socket other(Platform::Socket::Kinds::Datagram);
    const auto send = [&](std::uint32_t adapter, std::uint32_t address, std::size_t size) {
        EXPECT_TRUE(other.SetMulticastInterface(adapter) && other.SendTo({address, Port}, ByteVector(size)));
    };
    ASSERT_TRUE(other.JoinGroup(Stage, Groups + 99) && other.JoinGroup(Office, Groups + 1));
    send(Stage, Groups + 99, 900);
    send(Office, Groups + 1, 901);
    send(Office, IPv4(10, 2, 255, 255), 902);
    send(Office, Office, 903);

    std::vector<std::size_t> expected(66);
    std::iota(expected.begin(), expected.end(), 1);
    for (std::uint32_t group = 1; group <= 64; ++group)
        send(Stage, Groups + group, group);
    send(Stage, Stage, 65);
    send(Stage, IPv4(10, 1, 255, 255), 66);

    EXPECT_TRUE(Eventually([&] { return inbox.Count >= expected.size(); }));
    socket.Close();
    EXPECT_THAT(inbox.Sizes, testing::UnorderedElementsAreArray(expected));
}

TEST_F(Sockets, AdaptersAreListedWithoutLoopback) {
    EXPECT_TRUE(Network::GetHostIPAddresses().empty());
    EXPECT_FALSE(Network::GetEthernetMACAddress());

    AddAdapter("stage", "10.1.0.1/16");
    EXPECT_THAT(Network::GetHostIPAddresses(),
                ElementsAre(testing::FieldsAre(String("stage (10.1.0.1)"), IPv4(10, 1, 0, 1), 0xFFFF0000)));
    EXPECT_TRUE(Network::GetEthernetMACAddress());
}

/// A socket on a network of its own, with a peer on loopback that answers, and addresses that nobody holds. The system
/// holds a datagram to one of these for about 3 s, until it gives up asking who holds it.
class Sending : public Sockets {
protected:
    static constexpr std::size_t ReplySize = 239;

    Sending() {
        AddAdapter("stage", "10.1.0.1/16");
        EXPECT_TRUE(m_socket.Open(*m_events, &m_unused, Network::AnyAddress, 0, 0, 0));
        EXPECT_TRUE(m_peer.Open(*m_events, &m_inbox, Loopback, 0, 0, 0));
    }

    static std::uint32_t Unheld(std::size_t index) {
        index %= 250 * 250;
        return IPv4(10, 1, 1 + index / 250, 1 + index % 250);
    }

    void ToUnheld(std::size_t index, std::size_t size = ReplySize) {
        EXPECT_TRUE(m_socket.SendTo(Unheld(index), 6454, ByteVector(size)));
    }
    void ToPeer(std::size_t size) { EXPECT_TRUE(m_socket.SendTo(Loopback, m_peer.GetLocalPort(), ByteVector(size))); }

    /// The peer becomes known once a datagram has gone to it long enough ago.
    void MakePeerKnown() {
        ToPeer(1);
        ASSERT_TRUE(Eventually([&] { return m_inbox.Count == 1; }));
        m_clock.Step(UDPSocket::ProofTime);
    }

    /// The bytes of the socket's send buffer that the system holds, as it lists its sockets.
    std::size_t HeldBySystem() const {
        std::ifstream list("/proc/thread-self/net/udp");
        char port[8];
        std::snprintf(port, sizeof port, ":%04X", m_socket.GetLocalPort());
        for (std::string line; std::getline(list, line);) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues;
            if (fields >> slot >> local >> remote >> state >> queues && local.ends_with(port))
                return std::stoul(queues.substr(0, queues.find(':')), nullptr, 16);
        }
        ADD_FAILURE() << "no socket at port " << port;
        return 0;
    }

    SteppedClock m_clock;
    Inbox m_unused;
    Inbox m_inbox;
    UDPSocket m_socket;
    UDPSocket m_peer;
};

TEST_F(Sending, AKnownPeersLargestAnswerGoesAtOnceWhileMoreToUnheldAddressesWaitWithinBounds) {
    MakePeerKnown();
    constexpr std::size_t Flood = 600;
    for (std::size_t index = 0; index < Flood; ++index)
        ToUnheld(index % 60);
    EXPECT_LE(HeldBySystem(), UDPSocket::DoubtfulAllowance + 4096);

    // The 255 replies that announce 1,020 port-addresses, to the port that the controller polled from and the
    // protocol's.
    for (int reply = 0; reply < 2 * 255; ++reply)
        ToPeer(ReplySize);
    EXPECT_TRUE(Eventually([&] { return m_inbox.Count == 511; }, 2s)) << m_inbox.Count;

    // What does not fit the system's allowance nor the room to wait is dropped at once.
    constexpr std::size_t MostKept =
        (UDPSocket::DoubtfulAllowance + UDPSocket::MaximumDoubtfulWaitingBytes) / ReplySize;
    EXPECT_GE(m_socket.GetDroppedCount(), Flood - MostKept);
}

TEST_F(Sending, DatagramsPastTheirTimeAreDroppedAndCountedAndALongFloodIsToldOfTwice) {
    m_log.Take();
    for (std::size_t index = 0; index < 200; ++index)
        ToUnheld(index);
    EXPECT_EQ(m_socket.GetDroppedCount(), 0u);

    // Each takes more than a kilobyte of the system's buffer, so most wait.
    m_clock.Step(UDPSocket::DefaultLifetime);
    ASSERT_TRUE(Eventually([&] { return m_socket.GetDroppedCount() > 0; }));
    const std::uint64_t late = m_socket.GetDroppedCount();
    EXPECT_GT(late, 200 - UDPSocket::DoubtfulAllowance / 1024);
    m_clock.Step(1s);
    std::vector<std::string> lines;
    const auto read = [&](std::size_t count) {
        return Eventually([&] {
            for (std::string& line : m_log.Take())
                lines.push_back(std::move(line));
            return lines.size() >= count;
        });
    };
    EXPECT_TRUE(read(1));

    // Ten minutes of polls from ever new addresses, a thousand a second, in steps of a tenth of a second. The system
    // gives up on the addresses that it holds datagrams for a few seconds of real time after they came, and then takes
    // as many again, so a slow machine sends more of the flood than a fast one.
    const auto began = std::chrono::steady_clock::now();
    for (std::size_t step = 0; step < 6000; ++step) {
        for (std::size_t index = 0; index < 100; ++index)
            ToUnheld(200 + step * 100 + index);
        m_clock.Step(100ms);
    }
    // What still waits is dropped when its time runs out, and the quiet spell starts after that.
    const auto spells = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began);
    const std::uint64_t flooded = m_socket.GetDroppedCount();
    m_clock.Step(UDPSocket::DefaultLifetime);
    EXPECT_TRUE(Eventually([&] { return m_socket.GetDroppedCount() > flooded; }));
    m_clock.Step(UDPSocket::QuietTime);
    EXPECT_TRUE(read(2));
    const std::uint64_t dropped = m_socket.GetDroppedCount();
    const std::uint64_t mostSent = (UDPSocket::DoubtfulAllowance * (1 + static_cast<std::uint64_t>(spells.count())) +
                                    UDPSocket::MaximumDoubtfulWaitingBytes) /
                                   1024;
    EXPECT_GE(dropped, 600'000u - mostSent);
    EXPECT_THAT(lines, ElementsAre(testing::HasSubstr(": " + std::to_string(late) + " in the first second"),
                                   testing::HasSubstr(std::to_string(dropped) + " datagrams in ")));
}

/// A controller polls during a flood of polls from 60 addresses that fills what doubtful addresses may take, and polls
/// again a second later, when more of the flood comes from `flood`; the largest answer goes to its second poll, the
/// replies that announce 1,020 port-addresses to the port that it polled from and the protocol's. Unless its first poll
/// `wasAnswered`, the sender tells the socket that it asks again.
class AnsweringAgain : public Sending {
protected:
    static constexpr int LargestAnswer = 2 * 255;

    void Run(const std::function<std::size_t(std::size_t)>& flood, std::size_t count, bool wasAnswered = true) {
        for (std::size_t index = 0; index < 300; ++index)
            ToUnheld(index % 60);
        if (wasAnswered)
            ToPeer(100);
        m_clock.Step(1s);
        for (std::size_t index = 0; index < count; ++index)
            ToUnheld(flood(index));
        for (int reply = 0; reply < LargestAnswer; ++reply) {
            EXPECT_TRUE(m_socket.SendTo(Loopback, m_peer.GetLocalPort(), ByteVector(ReplySize),
                                        UDPSocket::DefaultLifetime, !wasAnswered));
        }
    }
};

class AnsweringAgainOrFirst : public AnsweringAgain, public testing::WithParamInterface<bool> {};

TEST_P(AnsweringAgainOrFirst, AfterMoreNewAddressesGoesWholeAtOnce) {
    Run([](std::size_t index) { return 1000 + index; }, 200, GetParam());

    // It goes first, long before the system gives the first addresses up after about 3 s and frees their room.
    ASSERT_TRUE(Eventually([&] { return m_inbox.Count >= LargestAnswer; }, 2s)) << m_inbox.Count;
    EXPECT_EQ(std::ranges::count(m_inbox.Sizes, ReplySize), LargestAnswer);
    EXPECT_EQ(m_inbox.Sizes.front(), ReplySize);
}

// The first poll was answered, or found no answer during the flood.
INSTANTIATE_TEST_SUITE_P(Sending, AnsweringAgainOrFirst, testing::Bool());

TEST_F(AnsweringAgain, BehindAddressesThatAskAgainTooWaitsWhole) {
    // These take all the room that the system leaves to such addresses.
    Run([](std::size_t index) { return index % 60; }, 100);

    // It goes when the system gives the flood's addresses up, and none of it has been dropped for them; the first
    // poll's answer goes after it.
    ASSERT_TRUE(Eventually([&] { return m_inbox.Count == LargestAnswer + 1; }, 10s)) << m_inbox.Count;
    EXPECT_EQ(std::ranges::count(m_inbox.Sizes, ReplySize), LargestAnswer);
}

TEST_F(Sending, AnAddressThatTheSystemGivesUpOnIsDroppedAtOnce) {
    ToUnheld(0);
    m_clock.Step(1s);
    // Until the system gives it up, each datagram goes to the system, which holds it beside the first.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::uint64_t dropped = 0;
    for (int sent = 0; dropped == 0 && std::chrono::steady_clock::now() < deadline; ++sent) {
        ToUnheld(0);
        dropped = m_socket.GetDroppedCount();
        EXPECT_LE(dropped, 1u) << sent;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(dropped, 1u);

    // The one that went to the system just before it gave the address up may wait there once more, but from then on
    // none goes to it.
    const std::size_t held = HeldBySystem();
    for (int more = 0; more < 10; ++more)
        ToUnheld(0);
    EXPECT_EQ(m_socket.GetDroppedCount(), 11u);
    EXPECT_LE(HeldBySystem(), held);
    EXPECT_TRUE(Eventually([&] { return HeldBySystem() == 0; }, 10s));
}

} // namespace
} // namespace Core::Networking
