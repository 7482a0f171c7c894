#include "Communication/Providers/ArtNetProvider.h"

#include "Platform/System/NetworkAdapter.h"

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

} // namespace

ArtNetProvider::ArtNetProvider(Base::Manager& manager)
    : NetworkProvider(manager, "ArtNet", "Art-Net", ArtNetCodec::Port, ArtNetRules) {}

ArtNetProvider::~ArtNetProvider() {
    Stop();
}

void ArtNetProvider::Receive(Platform::Endpoint sender, std::span<const std::uint8_t> datagram) {
    const ArtNetCodec::Packet packet = ArtNetCodec::Decode(datagram);
    if (const auto* dmx = std::get_if<ArtNetCodec::Dmx>(&packet))
        TakeDmx(sender, *dmx);
    else if (std::holds_alternative<ArtNetCodec::Poll>(packet))
        AnswerPoll(sender);
    else if (const auto* malformed = std::get_if<ArtNetCodec::Malformed>(&packet))
        LogDropped(sender, malformed->Reason);
}

void ArtNetProvider::TakeDmx(Platform::Endpoint sender, const ArtNetCodec::Dmx& dmx) {
    const bool isCounted = dmx.Sequence != ArtNetCodec::Dmx::NoSequence;
    Take(sender, {.Universe = dmx.Address.Value,
                  .Source = {.Data1 = sender.Address},
                  .Sequence = isCounted ? std::optional(dmx.Sequence) : std::nullopt,
                  .Levels = dmx.Levels});
}

void ArtNetProvider::AnswerPoll(Platform::Endpoint poller) {
    // The port-addresses of net 0, which the project's universes 1 to 256 follow. A console that sends only to the
    // nodes that announce a port-address would send the others nothing.
    constexpr std::uint16_t AnnouncedOutputs = 256;
    if (!MayAnswer(poller.Address))
        return LogDropped(poller, "polls are coming too fast");

    ArtNetCodec::PollReply reply;
    reply.NodeAddress = Socket().GetArrivalAddress();
    if (const auto adapter = Platform::NetworkAdapter::Find(reply.NodeAddress))
        reply.MacAddress = adapter->EthernetAddress.value_or(reply.MacAddress);

    // Each reply announces the next four outputs, and its bind index counts the replies from 1.
    constexpr std::uint16_t PortCount = ArtNetCodec::PollReply::PortCount;
    for (std::uint16_t first = 0; first < AnnouncedOutputs; first += PortCount) {
        reply.FirstOutput = {first};
        reply.BindIndex = static_cast<std::uint8_t>(first / PortCount + 1);
        for (std::uint16_t port = 0; port < PortCount; ++port)
            reply.IsReceiving[port] = Sources().IsLive(first + port);

        // Of the pollers that send from another port, some listen there and some at the protocol's.
        const auto bytes = ArtNetCodec::Encode(reply);
        Socket().SendTo(poller.Address, poller.Port, bytes);
        if (poller.Port != ArtNetCodec::Port)
            Socket().SendTo(poller.Address, ArtNetCodec::Port, bytes);
    }
}

bool ArtNetProvider::MayAnswer(std::uint32_t poller) {
    // A controller polls every few seconds and once more for each port that it patches, so that a few polls may come
    // within milliseconds, and each wants its answer. Only a flood reaches these limits: its sender may be forged, and
    // each answer sends it 64 replies.
    constexpr std::size_t MaximumPollers = 64;
    constexpr int MaximumPollsPerSecond = 20;
    const auto now = Platform::Clock::Now();
    std::erase_if(m_answered,
                  [&](const auto& answers) { return now - answers.second.First >= std::chrono::seconds(1); });
    if (m_answered.size() >= MaximumPollers && !m_answered.contains(poller))
        return false;
    Answers& answers = m_answered.try_emplace(poller, Answers{.First = now}).first->second;
    return answers.Count++ < MaximumPollsPerSecond;
}

} // namespace Communication::Providers
