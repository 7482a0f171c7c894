#include "Core/Networking/UDPSocket.h"

#include "Core/Log.h"
#include "Core/Networking/Network.h"
#include "Platform/System/NetworkAdapter.h"

#include <algorithm>
#include <ranges>

namespace Core::Networking {
namespace {

bool IsMulticastAddress(std::uint32_t address) {
    return address >> 28 == 0xE;
}

} // namespace

bool UDPSocket::Open(EventManager& eventManager, Handler* handler, std::uint32_t localAddress,
                     std::uint32_t peerAddress, std::uint16_t localPort, std::uint16_t peerPort) {
    if (IsOpen())
        return false;
    m_eventManager = &eventManager;
    m_handler = handler;
    m_peer = {peerAddress, peerPort};

    if (Bind({localAddress, localPort}) && eventManager.AddSocket(this, m_socket) &&
        (!m_listener.Socket.IsOpen() || eventManager.AddSocket(&m_listener, m_listener.Socket)))
        return true;

    m_openError = String::FromUtf8(Platform::Socket::LastError());
    Log::Error("Failed to open {0}:{1}: {2}", String::FromIPv4(localAddress), localPort, m_openError);
    Close();
    return false;
}

bool UDPSocket::Bind(Platform::Endpoint local) {
    const std::scoped_lock lock(m_lock);
    m_socket = Platform::Socket(Platform::Socket::Kinds::Datagram);
    if (!m_socket.Bind(local) || !m_socket.SetMulticastInterface(local.Address))
        return false;
    if (local.Address == Network::AnyAddress)
        return true;

    const auto adapter = Platform::NetworkAdapter::Find(local.Address);
    if (!adapter)
        return false;
    m_listener.Interface = adapter->Interface;
    m_listener.Socket = Platform::Socket(Platform::Socket::Kinds::Datagram);
    return m_listener.Socket.Bind({Network::AnyAddress, GetLocalPort()});
}

void UDPSocket::Close() {
    if (!IsOpen())
        return;
    m_eventManager->RemoveSocket(this, m_socket);
    m_eventManager->RemoveSocket(&m_listener, m_listener.Socket);

    const std::scoped_lock lock(m_lock);
    m_socket.Close();
    m_listener.Socket.Close();
    m_outgoing.clear();
    m_groups.clear();
    m_memberships.clear();
}

bool UDPSocket::JoinMulticastGroup(std::uint32_t interfaceAddress, std::uint32_t groupAddress) {
    const std::scoped_lock lock(m_lock);
    if (!IsOpen())
        return false;
    const auto last =
        std::ranges::find(m_memberships | std::views::reverse, interfaceAddress, &Membership::InterfaceAddress);
    if (last == m_memberships.rend() || !last->Socket.JoinGroup(interfaceAddress, groupAddress)) {
        Platform::Socket further(Platform::Socket::Kinds::Datagram);
        if (!further.JoinGroup(interfaceAddress, groupAddress))
            return false;
        m_memberships.push_back({interfaceAddress, std::move(further)});
    }
    m_groups.insert(groupAddress);
    return true;
}

void UDPSocket::LeaveMulticastGroups(std::uint32_t interfaceAddress) {
    const std::scoped_lock lock(m_lock);
    std::erase_if(m_memberships,
                  [&](const Membership& membership) { return membership.InterfaceAddress == interfaceAddress; });
}

bool UDPSocket::SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> data) {
    const std::scoped_lock lock(m_lock);
    if (!IsOpen() || data.size() > MaximumMessageSize)
        return false;
    m_outgoing.push_back({{address, port}, {data.begin(), data.end()}});
    m_eventManager->RequestWrite(m_socket, true);
    return true;
}

void UDPSocket::Receive(const Platform::Socket& socket) {
    // One batch an event: the socket stays ready while more wait, and timers get their turn during a flood.
    for (const Datagram& datagram : m_batch.Receive(socket)) {
        if (!socket.IsOpen() || datagram.Data.empty() || !IsMeantForUs(socket, datagram))
            continue;
        m_arrivalAddress = datagram.LocalAddress;
        m_handler->OnReceive(*this, datagram.Sender.Address, datagram.Sender.Port, datagram.Data);
    }
}

bool UDPSocket::IsMeantForUs(const Platform::Socket& socket, const Datagram& datagram) {
    const bool isUnicast = datagram.Destination == datagram.LocalAddress;
    if (&socket == &m_listener.Socket && (isUnicast || datagram.Interface != m_listener.Interface))
        return false;
    if (!IsMulticastAddress(datagram.Destination))
        return true;

    // The system also delivers the groups that other programs have joined.
    const std::scoped_lock lock(m_lock);
    return m_groups.contains(datagram.Destination);
}

void UDPSocket::OnWrite() {
    const std::scoped_lock lock(m_lock);
    if (!m_outgoing.empty()) {
        m_socket.SendTo(m_outgoing.front().Receiver, m_outgoing.front().Data);
        m_outgoing.pop_front();
    }
    if (m_outgoing.empty())
        m_eventManager->RequestWrite(m_socket, false);
}

} // namespace Core::Networking
