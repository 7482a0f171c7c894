#include "Core/Networking/Network.h"
#include "Core/Networking/TCPSocket.h"
#include "Core/Networking/UDPSocket.h"

#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Network/PrivateNetwork.h"

#include <gmock/gmock.h>

namespace Core::Networking {
namespace {

using namespace Tests;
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

} // namespace
} // namespace Core::Networking
