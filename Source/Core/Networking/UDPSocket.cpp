/*
 * Sends and receives datagrams while keeping those to silent addresses from holding up the others.
 * SendTo settles the standing of the address, then offers the datagram to the system or puts it in
 * one of three queues. Flush empties these, driven by later sends, write events, the timer and
 * reports of unreachable addresses. Arrivals come through the main socket or the adapter's
 * listener, are filtered, and go to the handler without the lock. The lock guards the queues,
 * peers, groups and drop counts, which sending threads share with the event manager's thread.
 */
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

/// The system holds no datagram to a group or to all for an answer.
bool IsBroadcastOrGroup(std::uint32_t address) {
    return IsMulticastAddress(address) || address == 0xFFFFFFFF;
}

constexpr std::uint32_t HousekeepingTimer = 1;
constexpr std::uint32_t HousekeepingMilliseconds = 50;

/// How often the reports of unreachable addresses are read at most, unless a receive finds nothing.
constexpr auto ReportsInterval = std::chrono::milliseconds(10);
constexpr std::size_t ReportsAtOnce = 4096;

/// An address that is sent to again after so long is a controller that has come back, not the rest of one answer.
constexpr auto ReturnTime = std::chrono::seconds(1);

/// The first report of drops waits so long, to give their count.
constexpr auto FirstReportDelay = std::chrono::seconds(1);

} // namespace

bool UDPSocket::Open(EventManager& eventManager, Handler* handler, std::uint32_t localAddress,
                     std::uint32_t peerAddress, std::uint16_t localPort, std::uint16_t peerPort) {
    if (IsOpen())
        return false;
    m_eventManager = &eventManager;
    m_handler = handler;
    m_peer = {peerAddress, peerPort};

    // The order matters: the handler is set and the sockets are bound before they are added, as a
    // datagram may arrive at once. The listener is open only when one adapter was asked for.
    if (Bind({localAddress, localPort}) && m_socket.ReportUnreachable() && eventManager.AddSocket(this, m_socket) &&
        (!m_listener.Socket.IsOpen() || eventManager.AddSocket(&m_listener, m_listener.Socket)))
        return true;

    // Read before the log and Close, whose own system calls could replace the error.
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
    // A small send buffer lowers the allowance, so that doubtful addresses leave most of it free:
    // 212,992 bytes give 53,248, while 1 MiB gives the full 65,536.
    m_doubtfulAllowance = std::min(DoubtfulAllowance, m_socket.SendBufferSize() / 4);
    if (local.Address == Network::AnyAddress)
        return true;

    const auto adapter = Platform::NetworkAdapter::Find(local.Address);
    if (!adapter)
        return false;
    m_listener.Interface = adapter->Interface;
    m_listener.Socket = Platform::Socket(Platform::Socket::Kinds::Datagram);
    // The port is read back from the first socket, so both share it even when localPort is 0 and
    // the system chose one.
    return m_listener.Socket.Bind({Network::AnyAddress, GetLocalPort()});
}

void UDPSocket::Close() {
    if (!IsOpen())
        return;
    // Done without the lock: removing may wait for a running call, and that call may itself be
    // waiting for the lock.
    m_eventManager->RemoveSocket(this, m_socket);
    m_eventManager->RemoveSocket(&m_listener, m_listener.Socket);
    {
        const std::scoped_lock lock(m_lock);
        m_socket.Close();
        m_listener.Socket.Close();
        m_known = {};
        m_returning = {};
        m_doubtful = {};
        // Each peer holds an iterator into one of the two order lists, so all three are emptied
        // together.
        m_peers.clear();
        m_knownOrder.clear();
        m_otherOrder.clear();
        m_isWriting = false;
        m_hasTimer = false;
        m_drops = {};
        m_groups.clear();
        m_memberships.clear();
    }
    // Once closed, no call adds the timer again.
    m_eventManager->RemoveTimer(this, HousekeepingTimer);
}

bool UDPSocket::JoinMulticastGroup(std::uint32_t interfaceAddress, std::uint32_t groupAddress) {
    const std::scoped_lock lock(m_lock);
    if (!IsOpen())
        return false;
    // Only the newest socket of the interface is tried, as a further one is made when it refuses.
    // If a socket could hold 20 groups, the 21st would go to a second socket.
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
    // Destroying the sockets ends their memberships. m_groups stays as it is, since the same
    // groups may still be joined on other interfaces.
    std::erase_if(m_memberships,
                  [&](const Membership& membership) { return membership.InterfaceAddress == interfaceAddress; });
}

bool UDPSocket::SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> data, Duration lifetime,
                       bool asksAgain) {
    const std::scoped_lock lock(m_lock);
    if (!IsOpen() || data.size() > MaximumMessageSize)
        return false;
    const TimePoint now = Platform::Clock::Now();
    // Reports are read before the flush, so that it sees the newest standings, but not for every
    // datagram of a burst, as each reading asks the system.
    if (now - m_lastTaken >= ReportsInterval)
        TakeUnreachable(now);
    Flush(now);

    Message message{{address, port}, {data.begin(), data.end()}, now + lifetime};
    Peer& peer = Settle(address, now);
    if (peer.Standing == Standings::Unreachable) {
        Drop(Drops::Unreachable, now);
    } else if (peer.Standing == Standings::Known || IsBroadcastOrGroup(address)) {
        // A datagram goes straight to the system only when none waits, or it would overtake older
        // ones. Broadcasts and groups take this way whatever their standing, as no answer could
        // prove them.
        if (!m_known.Messages.empty() || !Offer(message, peer, now)) {
            m_known.Push(std::move(message));
            WaitForRoom();
        }
    } else {
        // A new address has FirstAsked equal to now. Sent to again 0.4 s later it still counts as
        // new; after 1.2 s it waits with the returning ones.
        Waiting& waiting = asksAgain || now - peer.FirstAsked >= ReturnTime ? m_returning : m_doubtful;
        if (!waiting.Messages.empty() || !HasDoubtfulRoom(waiting) || !Offer(message, peer, now)) {
            waiting.Push(std::move(message));
            const std::size_t room =
                &waiting == &m_returning ? MaximumReturningWaitingBytes : MaximumDoubtfulWaitingBytes;
            // The oldest make way for the newest: with 65,000 bytes waiting in m_doubtful, another
            // 1,000 make 66,000, and messages leave the front until at most 65,536 remain.
            for (; waiting.Bytes > room; waiting.Pop())
                Drop(Drops::Crowded, now);
        }
    }
    for (; m_known.Bytes > MaximumWaitingBytes; m_known.Pop())
        Drop(Drops::Crowded, now);
    // Messages in m_known are woken by write events, but the doubtful ones and the drop report
    // depend on this timer. OnTimer removes it once neither needs it.
    if (!m_hasTimer && (!m_returning.Messages.empty() || !m_doubtful.Messages.empty() || m_drops.Start))
        m_hasTimer = m_eventManager->AddTimer(this, HousekeepingTimer, HousekeepingMilliseconds);
    return true;
}

std::uint64_t UDPSocket::GetDroppedCount() const {
    const std::scoped_lock lock(m_lock);
    return m_drops.Total;
}

void UDPSocket::Waiting::Push(Message message) {
    // Counted before the move, which takes the data out of the message.
    Bytes += message.Data.size();
    Messages.push_back(std::move(message));
}

void UDPSocket::Waiting::Pop() {
    Bytes -= Messages.front().Data.size();
    Messages.pop_front();
}

// Finds or adds the peer, brings its standing up to date with the time, and marks it as last used.
// The reference holds until the peer is forgotten, so it should not be kept beyond the lock.
UDPSocket::Peer& UDPSocket::Settle(std::uint32_t address, TimePoint now) {
    auto [found, isNew] = m_peers.try_emplace(address);
    Peer& peer = found->second;
    if (isNew) {
        peer.FirstAsked = now;
        m_otherOrder.push_front(address);
        peer.Place = m_otherOrder.begin();
        if (m_peers.size() > MaximumPeers) {
            // The new address is itself in m_otherOrder, so when it is alone there, the oldest
            // known peer goes instead. The peer being settled is thus never the one forgotten.
            std::list<std::uint32_t>& order = m_otherOrder.size() > 1 ? m_otherOrder : m_knownOrder;
            Forget(m_peers.find(order.back()));
        }
    }

    const bool wasKnown = peer.Standing == Standings::Known;
    // FirstAsked survives, so the address counts as returning. FirstSent does not, so it must
    // prove itself anew.
    if (peer.Standing == Standings::Unreachable && now >= peer.Until)
        peer = {.Standing = Standings::Doubtful, .FirstAsked = peer.FirstAsked, .Place = peer.Place};
    // With a first datagram sent at 10 s, the address is doubtful at 13.9 s and known from 14 s,
    // unless a report came between.
    if (peer.Standing == Standings::Doubtful && peer.FirstSent && now - *peer.FirstSent >= ProofTime)
        peer.Standing = Standings::Known;

    // The last used of each kind goes first, and so the longest unused is forgotten first.
    std::list<std::uint32_t>& order = peer.Standing == Standings::Known ? m_knownOrder : m_otherOrder;
    // Place lies in the list of the old standing, hence wasKnown. Splicing moves the node without
    // invalidating the iterator, so Place stays right.
    order.splice(order.begin(), wasKnown ? m_knownOrder : m_otherOrder, peer.Place);
    return peer;
}

void UDPSocket::Forget(std::unordered_map<std::uint32_t, Peer>::iterator peer) {
    (peer->second.Standing == Standings::Known ? m_knownOrder : m_otherOrder).erase(peer->second.Place);
    m_peers.erase(peer);
}

void UDPSocket::TakeUnreachable(TimePoint now) {
    m_lastTaken = now;
    m_socket.TakeUnreachable(
        [&](std::uint32_t address) {
            // Settling may just have made the peer known, so its list is chosen by the standing it
            // has now. A repeated report starts the 30 s again: reports at 5 s and 6 s block the
            // address until 36 s.
            Peer& peer = Settle(address, now);
            if (peer.Standing == Standings::Known)
                m_knownOrder.erase(peer.Place);
            else
                m_otherOrder.erase(peer.Place);
            m_otherOrder.push_front(address);
            peer = {.Standing = Standings::Unreachable,
                    .FirstAsked = peer.FirstAsked,
                    .Until = now + UnreachableTime,
                    .Place = m_otherOrder.begin()};
        },
        ReportsAtOnce);
}

bool UDPSocket::HasDoubtfulRoom(const Waiting& waiting) const {
    // The system gives a room of the allowance back only when it gives its address up, and so a flood of new addresses
    // would keep a controller that asks again waiting for as long: a quarter of it is for those that ask again.
    const std::size_t allowance =
        &waiting == &m_returning ? m_doubtfulAllowance : m_doubtfulAllowance - m_doubtfulAllowance / 4;
    // The datagram's own size is not counted, so the last one may go past the limit. With an
    // allowance of 65,536 bytes, returning messages go while less than that is held, and the
    // others while less than 49,152 is.
    return m_socket.HeldOutput() < allowance;
}

bool UDPSocket::Offer(const Message& message, Peer& peer, TimePoint now) {
    // True means that the message is done with and may leave its queue, not that it was sent. Only
    // a first successful send starts the proof time; later ones do not put it off.
    switch (m_socket.Offer(message.Receiver, message.Data)) {
    case Platform::Socket::Offers::Full: return false;
    case Platform::Socket::Offers::Sent:
        if (!peer.FirstSent)
            peer.FirstSent = now;
        return true;
    case Platform::Socket::Offers::Refused: return true; // The system will not send it, now or later.
    }
    return true;
}

void UDPSocket::Flush(TimePoint now) {
    for (Waiting* waiting : {&m_known, &m_returning, &m_doubtful}) {
        // A deadline equal to now is already late, so a message with no lifetime is sent at once
        // or dropped at the next flush.
        for (; !waiting->Messages.empty() && waiting->Messages.front().Deadline <= now; waiting->Pop())
            Drop(Drops::Late, now);
    }
    for (; !m_known.Messages.empty(); m_known.Pop()) {
        const Message& message = m_known.Messages.front();
        Peer& peer = Settle(message.Receiver.Address, now);
        if (peer.Standing == Standings::Unreachable)
            Drop(Drops::Unreachable, now);
        else if (!Offer(message, peer, now))
            break;
    }
    // While known messages wait, the doubtful ones are not offered, or they would take the room
    // that comes free.
    if (!m_known.Messages.empty()) {
        WaitForRoom();
        return;
    }
    // A socket with room is ready for writing all the time, so the request must end when m_known
    // is empty, or it would keep waking the thread.
    if (std::exchange(m_isWriting, false))
        m_eventManager->RequestWrite(m_socket, false);
    FlushDoubtful(m_returning, now);
    FlushDoubtful(m_doubtful, now);
}

void UDPSocket::WaitForRoom() {
    if (!std::exchange(m_isWriting, true))
        m_eventManager->RequestWrite(m_socket, true);
}

void UDPSocket::FlushDoubtful(Waiting& waiting, TimePoint now) {
    while (!waiting.Messages.empty()) {
        const Message& message = waiting.Messages.front();
        Peer& peer = Settle(message.Receiver.Address, now);
        if (peer.Standing == Standings::Unreachable) {
            Drop(Drops::Unreachable, now);
        } else if (peer.Standing == Standings::Doubtful && !HasDoubtfulRoom(waiting)) {
            // The message stays in front for the next flush. One whose address has become known
            // meanwhile goes without regard to the allowance.
            return;
        } else if (!Offer(message, peer, now)) {
            return;
        }
        waiting.Pop();
    }
}

void UDPSocket::Drop(Drops reason, TimePoint now) {
    if (!m_drops.Start) {
        m_drops.Start = now;
        // Noted before this drop is counted, so that the difference includes it: from a total of
        // 7, the first drop makes 8 - 7 = 1.
        m_drops.AtStart = m_drops.Total;
        m_drops.IsTold = false;
        m_drops.Counts[0] = m_drops.Counts[1] = m_drops.Counts[2] = 0;
    }
    ++m_drops.Total;
    ++m_drops.Counts[static_cast<int>(reason)];
    m_drops.Last = now;
}

void UDPSocket::Report(TimePoint now) {
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    if (!m_drops.Start)
        return;
    const std::uint16_t port = GetLocalPort();
    // For drops from 0 s to 20 s, the first line comes at about 1 s and the second at about 80 s,
    // giving 20 + 1 = 21 s. Clearing Start then lets the next drop begin a new spell.
    if (!m_drops.IsTold && now - *m_drops.Start >= FirstReportDelay) {
        m_drops.IsTold = true;
        Log::Information(
            "Port {0} drops datagrams so that none waits behind those to addresses that do not answer: "
            "{1} in the first second, {2} to addresses that did not answer, {3} that found no room and {4} "
            "that waited past their time. It says no more of it until {5} s pass without a drop",
            port, m_drops.Total - m_drops.AtStart, m_drops.Counts[0], m_drops.Counts[1], m_drops.Counts[2],
            duration_cast<seconds>(QuietTime).count());
    }
    if (m_drops.IsTold && now - m_drops.Last >= QuietTime) {
        Log::Information("Port {0} dropped {1} datagrams in {2} s, and none since then: {3} to addresses that did not "
                         "answer, {4} that found no room and {5} that waited past their time",
                         port, m_drops.Total - m_drops.AtStart,
                         duration_cast<seconds>(m_drops.Last - *m_drops.Start).count() + 1, m_drops.Counts[0],
                         m_drops.Counts[1], m_drops.Counts[2]);
        m_drops.Start.reset();
    }
}

void UDPSocket::Receive(const Platform::Socket& socket) {
    // One batch an event: the socket stays ready while more wait, and timers get their turn during a flood.
    const auto datagrams = m_batch.Receive(socket);
    // Only the main socket sends, so only there can an empty read mean a report.
    if (datagrams.empty() && &socket == &m_socket) {
        // What woke the socket was the report of a datagram that the system gave up, which would keep it ready; and
        // the room that the datagram took is free again.
        const std::scoped_lock lock(m_lock);
        if (IsOpen()) {
            const TimePoint now = Platform::Clock::Now();
            TakeUnreachable(now);
            Flush(now);
        }
    }
    for (const Datagram& datagram : datagrams) {
        // The handler may have closed the socket during an earlier datagram of the batch; the rest
        // are then discarded.
        if (!socket.IsOpen() || datagram.Data.empty() || !IsMeantForUs(socket, datagram))
            continue;
        m_arrivalAddress = datagram.LocalAddress;
        // Called without the lock, as the handler may answer with SendTo, which takes it.
        m_handler->OnReceive(*this, datagram.Sender.Address, datagram.Sender.Port, datagram.Data);
    }
}

bool UDPSocket::IsMeantForUs(const Platform::Socket& socket, const Datagram& datagram) {
    const bool isUnicast = datagram.Destination == datagram.LocalAddress;
    // The main socket already receives the unicasts, so the listener passes on only broadcasts and
    // groups, and only those that came in on its own adapter.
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
    if (IsOpen())
        Flush(Platform::Clock::Now());
}

void UDPSocket::OnTimer(std::uint32_t) {
    const std::scoped_lock lock(m_lock);
    if (!IsOpen())
        return;
    const TimePoint now = Platform::Clock::Now();
    // Reports come first, so that the flush drops what goes to lost addresses, and Report last, so
    // that it counts those drops.
    TakeUnreachable(now);
    Flush(now);
    Report(now);
    // The known ones wait for room by themselves. Removing its own timer does not wait for the call.
    if (m_returning.Messages.empty() && m_doubtful.Messages.empty() && !m_drops.Start) {
        m_eventManager->RemoveTimer(this, HousekeepingTimer);
        // SendTo reads this under the same lock, and so adds the timer again when it is next
        // needed.
        m_hasTimer = false;
    }
}

} // namespace Core::Networking
