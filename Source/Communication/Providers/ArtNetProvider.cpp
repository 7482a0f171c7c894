#include "Communication/Providers/ArtNetProvider.h"

#include "Communication/Base/Manager.h"
#include "Core/Log.h"

#include <algorithm>

namespace Communication::Providers {
namespace {

Base::Universe::Description DescribeArtNetUniverse(std::uint16_t portAddress) {
    const ArtNetCodec::PortAddress address{portAddress};
    return {.DisplayText = Format("ArtNet Universe {0}, Sub-Net {1}, Net {2} (Input {3})", address.Universe(),
                                  address.SubNet(), address.Net(), portAddress + 1),
            .SortKey = Format("ArtNet{0}{1}{2}", String::FromUInt(address.Net(), 3),
                              String::FromUInt(address.SubNet(), 2), String::FromUInt(address.Universe(), 2)),
            .Name = Format("ArtNet/{0}", portAddress),
            .Position = portAddress};
}

constexpr SourceTable::Rules ArtNetRules{.Timeout = std::chrono::seconds(10),
                                         .MaximumSources = 2,
                                         .DropsRepeatedSequence = false,
                                         .Describe = DescribeArtNetUniverse};

/// Art-Net names a source by its address.
Uuid SourceOf(Platform::Endpoint sender) {
    return {.Data1 = sender.Address};
}

/// The port-address that a follower's universe name stands for.
std::optional<std::uint16_t> PortAddressNamed(const String& name) {
    constexpr std::u16string_view Prefix = u"ArtNet/";
    if (!name.View().starts_with(Prefix))
        return std::nullopt;
    const auto number = String(name.View().substr(Prefix.size())).ToUInt();
    if (!number || *number > ArtNetCodec::LastPortAddress || DescribeArtNetUniverse(*number).Name != name)
        return std::nullopt;
    return static_cast<std::uint16_t>(*number);
}

/// How many of the ascending port-addresses the replies can announce: a reply's outputs share a net and a sub-net, and
/// Art-Net counts the replies in one byte.
std::size_t CountAnnounced(const std::vector<std::uint16_t>& outputs) {
    std::size_t replies = 0;
    std::size_t ports = 0;
    for (std::size_t index = 0; index < outputs.size(); ++index) {
        if (index == 0 || outputs[index] >> 4 != outputs[index - 1] >> 4 ||
            ports == ArtNetCodec::PollReply::PortCount) {
            if (replies == ArtNetProvider::MaximumReplies)
                return index;
            ++replies;
            ports = 0;
        }
        ++ports;
    }
    return outputs.size();
}

} // namespace

ArtNetProvider::ArtNetProvider(Base::Manager& manager)
    : NetworkProvider(manager, "ArtNet", "Art-Net", ArtNetCodec::Port, ArtNetRules),
      m_answers([this](Platform::Endpoint poller, const char* reason) { LogDropped(poller, reason); }) {
    FollowListenedUniverses();
    m_toldOutputs = m_outputs;
}

ArtNetProvider::~ArtNetProvider() {
    Stop();
}

void ArtNetProvider::Receive(Platform::Endpoint sender, std::span<const std::uint8_t> datagram) {
    const ArtNetCodec::Packet packet = ArtNetCodec::Decode(datagram);
    if (const auto* dmx = std::get_if<ArtNetCodec::Dmx>(&packet))
        TakeDmx(sender, *dmx);
    else if (const auto* poll = std::get_if<ArtNetCodec::Poll>(&packet))
        TakePoll(sender, *poll);
    else if (const auto* malformed = std::get_if<ArtNetCodec::Malformed>(&packet))
        LogDropped(sender, malformed->Reason);
}

void ArtNetProvider::HandleListenedUniversesChanged() {
    PostLatest(reinterpret_cast<std::uintptr_t>(this), [this] { FollowListenedUniverses(); });
}

void ArtNetProvider::TakeDmx(Platform::Endpoint sender, const ArtNetCodec::Dmx& dmx) {
    const bool isCounted = dmx.Sequence != ArtNetCodec::Dmx::NoSequence;
    Take(sender, {.Universe = dmx.Address.Value,
                  .Source = SourceOf(sender),
                  .Sequence = isCounted ? std::optional(dmx.Sequence) : std::nullopt,
                  .Levels = dmx.Levels});
}

void ArtNetProvider::TakePoll(Platform::Endpoint poller, const ArtNetCodec::Poll& poll) {
    m_answers.Take(
        {.Poller = poller, .WantsChanges = poll.WantsChanges, .SendsLevels = Sources().IsSending(SourceOf(poller))});
    m_answers.AnswerDue([this](const PollAnswerQueue::Due& due) { return Answer(due); });
}

void ArtNetProvider::OnTick() {
    // Unasked replies go once a tick at most, however fast the followers change.
    if (m_outputs != m_toldOutputs) {
        m_toldOutputs = m_outputs;
        m_answers.TakeChange();
    }
    m_answers.AnswerDue([this](const PollAnswerQueue::Due& due) { return Answer(due); });
}

void ArtNetProvider::OnOpened() {
    FollowAdapters();
}

void ArtNetProvider::FollowAdapters() {
    m_adapters = Platform::NetworkAdapter::All();
}

void ArtNetProvider::FollowListenedUniverses() {
    const Base::ListenedUniverses listened = GetManager().GetListenedUniverses();
    std::vector<std::uint16_t> outputs;
    for (const std::uint32_t position : listened.Positions) {
        if (position <= ArtNetCodec::LastPortAddress)
            outputs.push_back(static_cast<std::uint16_t>(position));
    }
    for (const String& name : listened.Names) {
        if (const auto portAddress = PortAddressNamed(name))
            outputs.push_back(*portAddress);
    }
    std::ranges::sort(outputs);
    outputs.erase(std::unique(outputs.begin(), outputs.end()), outputs.end());
    if (outputs == m_outputs)
        return;
    m_outputs = std::move(outputs);
    m_announced = CountAnnounced(m_outputs);
    if (m_announced < m_outputs.size())
        Log::Information(
            "{0} announces {1} of the {2} port-addresses listened to, as many as its replies can count, so a "
            "console that sends only to the nodes that announce one reaches none from port-address {3} on",
            GetDisplayName(), m_announced, m_outputs.size(), m_outputs[m_announced]);
}

std::size_t ArtNetProvider::Answer(const PollAnswerQueue::Due& due) {
    // A reply that has not gone by the time its poll's controller stops waiting is dropped, counted from the poll, as
    // the answer may have waited for its turn. The socket may not have sent to a poller that polls again, as its first
    // polls may have found no answer during a flood.
    const Platform::Endpoint poller = due.Poller;
    const auto lifetime = std::max(due.Until - Platform::Clock::Now(), Platform::Clock::Duration::zero());
    // Of the pollers that send from another port, some listen there and some at the protocol's.
    std::size_t packets = 0;
    for (const ArtNetCodec::PollReply& reply : MakeReplies()) {
        const auto bytes = ArtNetCodec::Encode(reply);
        Socket().SendTo(poller.Address, poller.Port, bytes, lifetime, due.HasPolledBefore);
        ++packets;
        if (poller.Port != ArtNetCodec::Port) {
            Socket().SendTo(poller.Address, ArtNetCodec::Port, bytes, lifetime, due.HasPolledBefore);
            ++packets;
        }
    }
    return packets;
}

std::vector<ArtNetCodec::PollReply> ArtNetProvider::MakeReplies() {
    ArtNetCodec::PollReply reply;
    reply.NodeAddress = Socket().GetArrivalAddress();
    if (const auto* adapter = Platform::NetworkAdapter::Find(m_adapters, reply.NodeAddress))
        reply.MacAddress = adapter->EthernetAddress.value_or(reply.MacAddress);

    // A reply's outputs share a net and a sub-net. Past the last reply that Art-Net can count, a console that sends to
    // every node still reaches the rest.
    std::vector<ArtNetCodec::PollReply> replies;
    const auto last = m_outputs.begin() + static_cast<std::ptrdiff_t>(m_announced);
    for (auto output = m_outputs.begin(); output != last;) {
        reply.OutputCount = 0;
        const int subNet = *output >> 4;
        for (; output != last && *output >> 4 == subNet && reply.OutputCount < reply.PortCount; ++output)
            reply.Outputs[reply.OutputCount++] = {.Address = {*output},
                                                  .IsReceiving = Sources().IsLive(*output),
                                                  .IsMerging = Sources().IsMerging(*output)};
        reply.BindIndex = static_cast<std::uint8_t>(replies.size() + 1);
        replies.push_back(reply);
    }
    if (replies.empty()) {
        reply.OutputCount = 0;
        replies.push_back(reply);
    }
    return replies;
}

} // namespace Communication::Providers
