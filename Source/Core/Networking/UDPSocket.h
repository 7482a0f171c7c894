#pragma once

#include "Core/Concurrency/EventManager.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Socket.h"

#include <deque>
#include <list>
#include <optional>
#include <set>
#include <unordered_map>

namespace Core::Networking {

/// A UDP endpoint with broadcast and multicast, whose port other programs may share. All receiving is done on its event
/// manager's thread, which must outlive it.
///
/// Sending keeps every datagram from waiting behind those to addresses that do not answer. The system holds a datagram
/// for an address of an adapter's network until the address answers ARP, and gives up after about 3 s when nobody holds
/// it; all that time the datagram takes its part of the socket's send buffer (1,280 bytes for one of 239), and the
/// system offers the socket for writing again only once the buffer is less than half full. A forger can make such
/// addresses the senders of its requests, so a socket that sent their answers in turn would keep every other answer
/// waiting behind them; and one that sent each at once and dropped it when the buffer was full would drop the others,
/// as the held ones would fill it. So the socket tells the addresses that it sends to apart:
/// - Known: a datagram went to it at least `ProofTime` ago, and the system has not said since that it cannot be
///   reached. Its datagrams go to the system at once. When the buffer is full, they wait in order for room, at most
///   `MaximumWaitingBytes` of them.
/// - Doubtful: not yet known. Its datagrams go to the system only while the system holds less than `DoubtfulAllowance`
///   bytes of the buffer, so that the rest is always free for the known ones. The others wait apart, those to an
///   address that was sent to at least a second before ahead of the others, so that a flood of ever new addresses does
///   not keep a controller that polls again from being answered; and those to an address sent to for the first time
///   go only while the system holds less than three quarters of the allowance, as it frees their room only when it
///   gives them up. The first may hold `MaximumReturningWaitingBytes`, the others `MaximumDoubtfulWaitingBytes`; past
///   that, the oldest is dropped.
/// - Unreachable: the system has said that a datagram to it was given up. Its datagrams are dropped for
///   `UnreachableTime`, and it is doubtful again after that.
/// A datagram that has not gone to the system within its lifetime is dropped. Drops are counted, and the log tells of
/// them a second after the first, and again with their sum when `QuietTime` has passed without one, so that a long
/// flood gives two lines. The socket remembers `MaximumPeers` addresses, the doubtful and unreachable ones going first.
class UDPSocket final : private EventManager::SocketHandler, private EventManager::TimerHandler {
public:
    using Duration = Platform::Clock::Duration;

    static constexpr std::size_t MaximumMessageSize = Platform::Socket::MaximumDatagramSize;

    /// Live data that waited longer is of no use.
    static constexpr Duration DefaultLifetime = std::chrono::seconds(3);

    /// The system gives an address up after three requests a second apart; what is left is its time to say so.
    static constexpr Duration ProofTime = std::chrono::seconds(4);

    static constexpr Duration UnreachableTime = std::chrono::seconds(30);
    static constexpr Duration QuietTime = std::chrono::seconds(60);

    /// The largest answer to a poll, 255 replies to each of two ports, eight times over.
    static constexpr std::size_t MaximumWaitingBytes = 1 << 20;

    /// About 50 replies as the system counts them, whatever size its buffer has.
    static constexpr std::size_t DoubtfulAllowance = 64 << 10;
    static constexpr std::size_t MaximumDoubtfulWaitingBytes = 64 << 10;
    /// Twice the largest answer to a poll, so that a controller that asks again has it whole.
    static constexpr std::size_t MaximumReturningWaitingBytes = 256 << 10;
    static constexpr std::size_t MaximumPeers = 8192;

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

    /// Sends the datagram at once, on the calling thread, or has it wait for no longer than `lifetime` (see above).
    /// False when the socket is closed or the datagram too long; a datagram that is dropped later is not told of here.
    /// With `asksAgain` it waits with those to an address that was sent to before, as when the caller knows that the
    /// address asked before, though nothing went to it.
    bool SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> data,
                Duration lifetime = DefaultLifetime, bool asksAgain = false);

    /// The datagrams dropped since the socket was opened.
    std::uint64_t GetDroppedCount() const;

private:
    using Datagram = Platform::DatagramBatch::Datagram;
    using TimePoint = Platform::Clock::TimePoint;

    struct Message {
        Platform::Endpoint Receiver;
        std::vector<std::uint8_t> Data;
        TimePoint Deadline;
    };

    /// Messages that wait, oldest first, with the sum of their lengths.
    struct Waiting {
        std::deque<Message> Messages;
        std::size_t Bytes = 0;

        void Push(Message message);
        void Pop();
    };

    enum class Standings : std::uint8_t { Doubtful, Known, Unreachable };

    struct Peer {
        Standings Standing = Standings::Doubtful;
        TimePoint FirstAsked;               ///< Since it last became doubtful.
        std::optional<TimePoint> FirstSent; ///< To the system, since then.
        TimePoint Until;                    ///< Of being unreachable.
        std::list<std::uint32_t>::iterator Place;
    };

    enum class Drops { Unreachable, Crowded, Late };

    struct DropReport {
        std::uint64_t Total = 0;
        std::uint64_t Counts[3] = {};
        std::uint64_t AtStart = 0; ///< The total when the spell of drops began.
        std::optional<TimePoint> Start;
        TimePoint Last;
        bool IsTold = false;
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
    void OnTimer(std::uint32_t id) override;

    /// These need the lock.
    Peer& Settle(std::uint32_t address, TimePoint now);
    void Forget(std::unordered_map<std::uint32_t, Peer>::iterator peer);
    void TakeUnreachable(TimePoint now);
    /// Whether a datagram of `waiting` may go to the system.
    bool HasDoubtfulRoom(const Waiting& waiting) const;
    /// Gives false when the message must wait.
    bool Offer(const Message& message, Peer& peer, TimePoint now);
    void Flush(TimePoint now);
    void FlushDoubtful(Waiting& waiting, TimePoint now);
    void Drop(Drops reason, TimePoint now);
    void Report(TimePoint now);
    void WaitForRoom();

    EventManager* m_eventManager = nullptr;
    Handler* m_handler = nullptr;
    Platform::Socket m_socket;
    AdapterListener m_listener{*this};
    Platform::Endpoint m_peer;
    Platform::DatagramBatch m_batch;
    std::uint32_t m_arrivalAddress = 0;
    String m_openError;

    mutable std::mutex m_lock;
    Waiting m_known;
    Waiting m_returning; ///< To doubtful addresses that were sent to before.
    Waiting m_doubtful;
    std::unordered_map<std::uint32_t, Peer> m_peers;
    std::list<std::uint32_t> m_knownOrder; ///< Of the known peers, the last used first; then the others.
    std::list<std::uint32_t> m_otherOrder;
    TimePoint m_lastTaken;
    std::size_t m_doubtfulAllowance = 0;
    bool m_isWriting = false;
    bool m_hasTimer = false;
    DropReport m_drops;
    std::set<std::uint32_t> m_groups;
    std::vector<Membership> m_memberships; ///< Unbound, as one socket may hold only a few.
};

} // namespace Core::Networking
