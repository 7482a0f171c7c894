/*
 * Wraps non-blocking IPv4 sockets and a netlink socket for adapter changes. The constructor opens
 * the descriptor and sets the options for its kind, and later calls build on those: batch
 * receiving needs the arrival details that datagram sockets ask for, and Connect waits out the
 * pending state that a non-blocking connect leaves. Addresses are in host order outside and are
 * converted at the system calls. Failed datagrams can come back in two ways, as an error on a
 * later call, which Offer retries past, or as queued reports, which TakeUnreachable reads once
 * ReportUnreachable has turned them on.
 */
#include "Platform/System/Socket.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include <linux/errqueue.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace Platform {
namespace {

/// Several frames of every universe of a large show. The system grants as much of it as it allows.
constexpr int DatagramBacklogBytes = 4 << 20;

/// Room for a burst of replies to many controllers at once. The system doubles what it grants, which is 212,992 bytes
/// at most unless its administrator allows more.
constexpr int DatagramSendBytes = 1 << 20;

/// The errors that the system holds for a datagram socket after an earlier datagram failed, and gives to the next call.
bool IsEarlierDatagramsError(int error) {
    return error == EHOSTUNREACH || error == ENETUNREACH || error == EHOSTDOWN || error == ECONNREFUSED ||
           error == EPROTO || error == ETIMEDOUT;
}

sockaddr_in ToSocketAddress(Endpoint endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.Port);
    address.sin_addr.s_addr = htonl(endpoint.Address);
    return address;
}

Endpoint ToEndpoint(const sockaddr_in& address) {
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

// The option's size comes from the type of the value, so the caller must pass exactly the type
// that the option expects.
template <typename Value>
bool SetSocketOption(int socket, int level, int option, const Value& value) {
    return setsockopt(socket, level, option, &value, sizeof value) == 0;
}

bool SetOptionsOfKind(int socket, Socket::Kinds kind) {
    // A peer that acknowledges nothing for so long is gone, and the connection ends with what waited for it.
    constexpr unsigned UnacknowledgedMilliseconds = 30'000;
    // Without TCP_NODELAY, small writes could be held back until earlier ones are acknowledged.
    if (kind == Socket::Kinds::Stream)
        return SetSocketOption(socket, IPPROTO_TCP, TCP_NODELAY, 1) &&
               SetSocketOption(socket, IPPROTO_TCP, TCP_USER_TIMEOUT, UnacknowledgedMilliseconds);
    // Lets a listener bind again while old connections on its port are still winding down, and
    // lets several datagram sockets share a port.
    if (!SetSocketOption(socket, SOL_SOCKET, SO_REUSEADDR, 1))
        return false;
    if (kind == Socket::Kinds::Listener)
        return true;

    // The forced form may exceed the system's limit but needs a privilege. The plain form is cut
    // to the limit instead. Buffer sizes are a best effort, so their failure does not fail the
    // socket.
    if (!SetSocketOption(socket, SOL_SOCKET, SO_RCVBUFFORCE, DatagramBacklogBytes))
        SetSocketOption(socket, SOL_SOCKET, SO_RCVBUF, DatagramBacklogBytes);
    SetSocketOption(socket, SOL_SOCKET, SO_SNDBUF, DatagramSendBytes);
    // Sending to a broadcast address is refused without SO_BROADCAST. IP_PKTINFO attaches the
    // destination and interface that DatagramBatch reads.
    return SetSocketOption(socket, SOL_SOCKET, SO_BROADCAST, 1) && SetSocketOption(socket, IPPROTO_IP, IP_PKTINFO, 1);
}

int OpenSocket(Socket::Kinds kind) {
    constexpr int Flags = SOCK_NONBLOCK | SOCK_CLOEXEC;
    switch (kind) {
    case Socket::Kinds::Stream:
    case Socket::Kinds::Listener: return socket(AF_INET, SOCK_STREAM | Flags, 0);
    case Socket::Kinds::Datagram: return socket(AF_INET, SOCK_DGRAM | Flags, 0);
    case Socket::Kinds::AdapterNews: return socket(AF_NETLINK, SOCK_RAW | Flags, NETLINK_ROUTE);
    }
    return -1;
}

// The port id stays 0, so the kernel picks a unique one and several such sockets can exist in one
// process.
bool ListenToAdapterNews(int socket) {
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR;
    return bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

} // namespace

// A socket that could not be fully set up is closed again, so an open one has all the options its
// kind requires.
Socket::Socket(Kinds kind) : m_descriptor(OpenSocket(kind)), m_kind(kind) {
    if (IsOpen() && !(kind == Kinds::AdapterNews ? ListenToAdapterNews(Number()) : SetOptionsOfKind(Number(), kind)))
        Close();
}

// Reads errno, so it has to be called before anything else on this thread can change it.
std::string Socket::LastError() {
    return std::generic_category().message(errno);
}

bool Socket::Bind(Endpoint local) {
    const sockaddr_in address = ToSocketAddress(local);
    return bind(Number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// After binding to port 0 this tells which port the system chose. If the query fails, the result
// is address 0 and port 0.
Endpoint Socket::LocalEndpoint() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(Number(), reinterpret_cast<sockaddr*>(&address), &size);
    return ToEndpoint(address);
}

bool Socket::Connect(Endpoint peer) {
    const sockaddr_in address = ToSocketAddress(peer);
    if (connect(Number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;

    // Becoming writable only means that the attempt is over, and a failed one wakes the poll as
    // well. SO_ERROR then holds the outcome. The poll has no timeout, so the wait lasts as long as
    // the system keeps trying.
    pollfd settled{.fd = Number(), .events = POLLOUT, .revents = 0};
    int error = 0;
    socklen_t size = sizeof error;
    return TEMP_FAILURE_RETRY(poll(&settled, 1, -1)) == 1 &&
           getsockopt(Number(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool Socket::Listen() {
    // The system cuts the backlog to its own limit, so this asks for the longest queue allowed.
    return listen(Number(), std::numeric_limits<int>::max()) == 0;
}

Socket Socket::Accept(Endpoint& peer) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    Socket accepted;
    // Linux does not pass the listener's non-blocking flag on to accepted sockets, so it is given
    // again.
    accepted.m_descriptor =
        Descriptor(accept4(Number(), reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC));
    // A failed accept leaves no descriptor to set options on, so this test catches it too. The
    // peer has a meaning only if the returned socket is open.
    if (!SetOptionsOfKind(accepted.Number(), Kinds::Stream))
        accepted.Close();
    peer = ToEndpoint(address);
    return accepted;
}

// May take only part of the data, and a full buffer gives 0 just as an error does. MSG_NOSIGNAL
// turns the signal for a broken connection into an ordinary error.
std::size_t Socket::Send(std::span<const std::uint8_t> data) {
    return static_cast<std::size_t>(std::max<ssize_t>(send(Number(), data.data(), data.size(), MSG_NOSIGNAL), 0));
}

// Gives 0 when nothing waits, on an error and at the end of a stream; HasEnded tells these apart.
std::size_t Socket::Receive(std::span<std::uint8_t> data) {
    return static_cast<std::size_t>(std::max<ssize_t>(recv(Number(), data.data(), data.size(), 0), 0));
}

bool Socket::HasEnded() const {
    std::uint8_t next = 0;
    // Peeking leaves the byte for Receive. A count of 1 means that data still waits, 0 that the
    // peer closed, and EAGAIN that the stream is merely quiet.
    const ssize_t count = recv(Number(), &next, 1, MSG_PEEK);
    return count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR);
}

// Tries once, so an error held for an earlier datagram can fail this one; Offer gets past that.
bool Socket::SendTo(Endpoint peer, std::span<const std::uint8_t> data) {
    const sockaddr_in address = ToSocketAddress(peer);
    return sendto(Number(), data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                  sizeof address) >= 0;
}

Socket::Offers Socket::Offer(Endpoint peer, std::span<const std::uint8_t> data) {
    const sockaddr_in address = ToSocketAddress(peer);
    // A pending error of an earlier datagram fails one call and is then cleared, so the second try is this one's own.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sendto(Number(), data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT,
                   reinterpret_cast<const sockaddr*>(&address), sizeof address) >= 0)
            return Offers::Sent;
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS)
            return Offers::Full;
        // An interrupted call or an old error earns the second try. Anything else, such as a
        // datagram that is too long, would fail again and is refused at once.
        if (errno != EINTR && !IsEarlierDatagramsError(errno))
            break;
    }
    return Offers::Refused;
}

std::size_t Socket::HeldOutput() const {
    int held = 0;
    return ioctl(Number(), SIOCOUTQ, &held) == 0 ? static_cast<std::size_t>(std::max(held, 0)) : 0;
}

std::size_t Socket::SendBufferSize() const {
    int size = 0;
    socklen_t length = sizeof size;
    // The figure includes the system's doubling: a request cut to 212,992 bytes reads back as
    // 425,984.
    return getsockopt(Number(), SOL_SOCKET, SO_SNDBUF, &size, &length) == 0 ? static_cast<std::size_t>(size) : 0;
}

bool Socket::ReportUnreachable() {
    return SetSocketOption(Number(), IPPROTO_IP, IP_RECVERR, 1);
}

void Socket::TakeUnreachable(const std::function<void(std::uint32_t address)>& unreachable, std::size_t limit) {
    // The limit bounds the time spent here when many reports wait; the rest stay queued for the
    // next call.
    for (std::size_t count = 0; count < limit; ++count) {
        sockaddr_in offender{};
        std::array<std::uint8_t, 64> payload;
        iovec vector{payload.data(), payload.size()};
        // The arrival's address comes with each report too.
        alignas(cmsghdr) std::array<std::uint8_t, CMSG_SPACE(sizeof(in_pktinfo)) +
                                                      CMSG_SPACE(sizeof(sock_extended_err) + sizeof(sockaddr_in))>
            control;
        msghdr message{.msg_name = &offender,
                       .msg_namelen = sizeof offender,
                       .msg_iov = &vector,
                       .msg_iovlen = 1,
                       .msg_control = control.data(),
                       .msg_controllen = control.size(),
                       .msg_flags = 0};
        // On the error queue the name filled in is the destination of the datagram that failed,
        // not the host that reported it. Each successful call removes one report.
        if (recvmsg(Number(), &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
            return;
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level != IPPROTO_IP || header->cmsg_type != IP_RECVERR ||
                header->cmsg_len < CMSG_LEN(sizeof(sock_extended_err)))
                continue;
            sock_extended_err report{};
            std::memcpy(&report, CMSG_DATA(header), sizeof report);
            // A refused port is left out, because it shows that the host itself answered.
            const bool isGone =
                report.ee_errno == EHOSTUNREACH || report.ee_errno == ENETUNREACH || report.ee_errno == EHOSTDOWN;
            if (isGone && message.msg_namelen >= sizeof offender && offender.sin_family == AF_INET)
                unreachable(ToEndpoint(offender).Address);
        }
    }
}

bool Socket::SetMulticastInterface(std::uint32_t address) {
    // The interface is chosen by one of its own addresses, and 0 goes back to the system's choice.
    return SetSocketOption(Number(), IPPROTO_IP, IP_MULTICAST_IF, in_addr{htonl(address)});
}

bool Socket::JoinGroup(std::uint32_t interfaceAddress, std::uint32_t group) {
    const ip_mreq request{.imr_multiaddr = {htonl(group)}, .imr_interface = {htonl(interfaceAddress)}};
    return SetSocketOption(Number(), IPPROTO_IP, IP_ADD_MEMBERSHIP, request);
}

// The headers point into the slots beside them, so a Storage must stay where it was prepared.
// Sixteen slots of the largest datagram come to about one megabyte of address space.
struct DatagramBatch::Storage {
    static constexpr std::size_t Capacity = 16;

    struct Slot {
        sockaddr_in Sender;
        iovec Vector;
        alignas(cmsghdr) std::array<std::uint8_t, CMSG_SPACE(sizeof(in_pktinfo))> Control;
        std::array<std::uint8_t, Socket::MaximumDatagramSize> Data;
    };

    std::array<mmsghdr, Capacity> Headers;
    std::array<Datagram, Capacity> Datagrams;
    std::array<Slot, Capacity> Slots;

    /// Receiving overwrites the lengths in a header.
    void Prepare(std::size_t index) {
        Slot& slot = Slots[index];
        slot.Vector = {slot.Data.data(), slot.Data.size()};
        Headers[index].msg_hdr = {.msg_name = &slot.Sender,
                                  .msg_namelen = sizeof slot.Sender,
                                  .msg_iov = &slot.Vector,
                                  .msg_iovlen = 1,
                                  .msg_control = slot.Control.data(),
                                  .msg_controllen = slot.Control.size(),
                                  .msg_flags = 0};
    }

    // Has to run before Prepare resets the slot, because the control length in the header tells
    // whether arrival details came. Without them the destination, local address and interface are
    // 0. The data is a view into the slot, not a copy.
    Datagram Describe(std::size_t index) {
        in_pktinfo arrival{};
        if (const cmsghdr* control = CMSG_FIRSTHDR(&Headers[index].msg_hdr))
            std::memcpy(&arrival, CMSG_DATA(control), sizeof arrival);
        return {.Sender = ToEndpoint(Slots[index].Sender),
                .Destination = ntohl(arrival.ipi_addr.s_addr),
                .LocalAddress = ntohl(arrival.ipi_spec_dst.s_addr),
                .Interface = static_cast<unsigned>(arrival.ipi_ifindex),
                .Data = std::span(Slots[index].Data).first(Headers[index].msg_len)};
    }
};

// The data is left uninitialised, so that only the pages which datagrams reach take memory.
DatagramBatch::DatagramBatch() : m_storage(std::make_unique_for_overwrite<Storage>()) {
    for (std::size_t index = 0; index < Storage::Capacity; ++index)
        m_storage->Prepare(index);
}

// Defined here because Storage is incomplete in the header, where unique_ptr could not delete it.
DatagramBatch::~DatagramBatch() = default;

std::span<const DatagramBatch::Datagram> DatagramBatch::Receive(const Socket& socket) {
    // Takes at most 16 datagrams and relies on the socket being non-blocking to return with fewer.
    // A failure, including an empty queue, becomes an empty span.
    const int received = recvmmsg(socket.Number(), m_storage->Headers.data(), Storage::Capacity, 0, nullptr);
    const auto count = static_cast<std::size_t>(std::max(received, 0));
    for (std::size_t index = 0; index < count; ++index) {
        m_storage->Datagrams[index] = m_storage->Describe(index);
        // Only the headers just used need their lengths restored. This leaves the received bytes
        // alone, so the returned views hold until the next receive overwrites them.
        m_storage->Prepare(index);
    }
    return std::span(m_storage->Datagrams).first(count);
}

} // namespace Platform
