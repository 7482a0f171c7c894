#pragma once

#include "Platform/System/Descriptor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Platform {

/// An IPv4 address and a port, both in host order.
struct Endpoint {
    std::uint32_t Address = 0;
    std::uint16_t Port = 0;

    bool operator==(const Endpoint&) const = default;
};

/// An IPv4 socket of the system, or one that hears of changes to its network adapters. Only `Connect` blocks, and
/// nothing raises a signal.
class Socket {
public:
    /// `AdapterNews` becomes readable when an adapter comes or goes, is switched on or off, or gains or loses an IPv4
    /// address. What it receives says which; a reader that only wants to know that something changed can drop it.
    enum class Kinds { Stream, Listener, Datagram, AdapterNews };

    static constexpr std::size_t MaximumDatagramSize = 65507;

    Socket() = default;

    /// Not open when the system refuses. Streams send without delay; the other kinds share their port; datagram sockets
    /// may broadcast, and have room for a burst.
    explicit Socket(Kinds kind);

    /// The system's words for why this thread's last call failed.
    static std::string LastError();

    bool IsOpen() const { return m_descriptor.IsOpen(); }
    int Number() const { return m_descriptor.Number(); }
    Kinds Kind() const { return m_kind; }
    void Close() { m_descriptor.Close(); }

    bool Bind(Endpoint local);
    Endpoint LocalEndpoint() const;

    bool Connect(Endpoint peer);
    bool Listen();

    /// Takes a waiting connection. Not open when there is none.
    Socket Accept(Endpoint& peer);

    /// These give the number of bytes that went through, which is 0 on an error.
    std::size_t Send(std::span<const std::uint8_t> data);
    std::size_t Receive(std::span<std::uint8_t> data);

    /// Whether a stream has broken or was closed by its peer, and every byte of it has been received.
    bool HasEnded() const;

    bool SendTo(Endpoint peer, std::span<const std::uint8_t> data);

    enum class Offers { Sent, Full, Refused };

    /// Hands a datagram to the system without waiting: `Full` when its send buffer has no room, `Refused` when the
    /// system will not send it at all. An error that the system holds for an earlier datagram does not refuse it.
    Offers Offer(Endpoint peer, std::span<const std::uint8_t> data);

    /// The bytes of the send buffer that the system still holds for datagrams or a stream: it holds a datagram for an
    /// address of the adapter's network until the address answers, which one that nobody holds never does. A datagram
    /// takes more of the buffer than its own length.
    std::size_t HeldOutput() const;
    std::size_t SendBufferSize() const;

    /// Has the system tell a datagram socket of the addresses that its datagrams could not reach, which
    /// `TakeUnreachable` then gives. A socket that never takes them keeps them in its receive buffer.
    bool ReportUnreachable();

    /// Calls `unreachable` with each address that the system gave up on since the last call, a datagram at a time, and
    /// takes the other reports of failed datagrams out of the way. It reads at most `limit` reports.
    void TakeUnreachable(const std::function<void(std::uint32_t address)>& unreachable, std::size_t limit);

    bool SetMulticastInterface(std::uint32_t address);

    /// Makes the machine listen to a group until this socket closes. Every socket that is bound to all addresses then
    /// receives the group's datagrams for its port. One socket holds only 20 memberships by default.
    bool JoinGroup(std::uint32_t interfaceAddress, std::uint32_t group);

private:
    Descriptor m_descriptor;
    Kinds m_kind = Kinds::Stream;
};

/// Room to receive several datagrams with one call to the system.
class DatagramBatch {
public:
    struct Datagram {
        Endpoint Sender;
        std::uint32_t Destination = 0;  ///< What the sender addressed: this machine, a broadcast address or a group.
        std::uint32_t LocalAddress = 0; ///< This machine's address towards the sender.
        unsigned Interface = 0;
        std::span<const std::uint8_t> Data;
    };

    DatagramBatch();
    ~DatagramBatch();

    /// Some of the datagrams that wait at `socket`, valid until the next call. It allocates nothing.
    std::span<const Datagram> Receive(const Socket& socket);

private:
    struct Storage;

    std::unique_ptr<Storage> m_storage;
};

} // namespace Platform
