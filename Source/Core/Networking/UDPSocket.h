#pragma once

#include "Core/Concurrency/EventManager.h"
#include "Platform/System/Socket.h"

#include <deque>
#include <set>

namespace Core::Networking {

/// A UDP endpoint with broadcast and multicast, whose port other programs may share. All receiving and sending is done
/// on its event manager's thread, which must outlive it.
class UDPSocket final : private EventManager::SocketHandler {
public:
    static constexpr std::size_t MaximumMessageSize = Platform::Socket::MaximumDatagramSize;

    class Handler {
    public:
        /// Called on the event manager's thread; `data` lasts for the call. It may close the socket, but not destroy
        /// it.
        virtual void OnReceive(UDPSocket& socket, std::uint32_t senderAddress, std::uint16_t senderPort,
                               std::span<const std::uint8_t> data) = 0;

    protected:
        ~Handler() = default;
    };

    ~UDPSocket() { Close(); }

    /// Receives what is sent to `localAddress`, and the broadcasts and joined groups on its adapter; 0 stands for all
    /// adapters. The peer is only kept for the owner. False when the socket is open already or the system refuses.
    bool Open(EventManager& eventManager, Handler* handler, std::uint32_t localAddress, std::uint32_t peerAddress,
              std::uint16_t localPort, std::uint16_t peerPort);

    /// Drops what was not sent, and waits for a handler call that is running on another thread.
    void Close();

    /// The system's words for why it last refused to open the socket.
    const String& GetOpenError() const { return m_openError; }

    bool IsOpen() const { return m_socket.IsOpen(); }
    std::uint16_t GetLocalPort() const { return m_socket.LocalEndpoint().Port; }
    Platform::Endpoint GetPeer() const { return m_peer; }

    /// During `OnReceive`: this machine's address towards the sender.
    std::uint32_t GetArrivalAddress() const { return m_arrivalAddress; }

    /// Any thread may call these.
    bool JoinMulticastGroup(std::uint32_t interfaceAddress, std::uint32_t groupAddress);

    /// Leaves every group that was joined with `interfaceAddress`, also when its adapter has since lost that address
    /// or gone. The groups' datagrams that still arrive on other adapters are received as before.
    void LeaveMulticastGroups(std::uint32_t interfaceAddress);
    bool SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> data);

private:
    using Datagram = Platform::DatagramBatch::Datagram;

    struct Message {
        Platform::Endpoint Receiver;
        std::vector<std::uint8_t> Data;
    };

    /// The memberships of one adapter have sockets of their own, so that it can leave them all at once.
    struct Membership {
        std::uint32_t InterfaceAddress = 0;
        Platform::Socket Socket;
    };

    /// A socket that is bound to one address gets no broadcast or multicast, so this one is bound to all for those.
    struct AdapterListener final : EventManager::SocketHandler {
        explicit AdapterListener(UDPSocket& owner) : Owner(owner) {}
        void OnRead() override { Owner.Receive(Socket); }

        UDPSocket& Owner;
        Platform::Socket Socket;
        unsigned Interface = 0;
    };

    bool Bind(Platform::Endpoint local);
    void Receive(const Platform::Socket& socket);
    bool IsMeantForUs(const Platform::Socket& socket, const Datagram& datagram);

    void OnRead() override { Receive(m_socket); }
    void OnWrite() override;

    EventManager* m_eventManager = nullptr;
    Handler* m_handler = nullptr;
    Platform::Socket m_socket;
    AdapterListener m_listener{*this};
    Platform::Endpoint m_peer;
    Platform::DatagramBatch m_batch;
    std::uint32_t m_arrivalAddress = 0;
    String m_openError;

    std::mutex m_lock;
    std::deque<Message> m_outgoing;
    std::set<std::uint32_t> m_groups;
    std::vector<Membership> m_memberships; ///< Unbound, as one socket may hold only a few.
};

} // namespace Core::Networking
