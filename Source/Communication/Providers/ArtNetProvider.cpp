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
    if (!MayAnswer(poller))
        return;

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

bool ArtNetProvider::MayAnswer(Platform::Endpoint poller) {
    // A controller polls every few seconds and once more for each port that it patches, so that a few polls may come
    // within milliseconds, and each wants its answer. A rig may have ten controllers that each patch eight ports at
    // once, 90 polls, besides the visualisers and media servers that poll every few seconds: all of them fit the 100
    // answers a second for all pollers together. A poll's sender may be forged, and each answer sends it 64 replies of
    // 239 bytes, twice when it polls from another port than the protocol's. So a flood, however many addresses it
    // forges, gets no more than those 100 answers in each second counted from the first: 1.5 MB of replies, or 3.1 MB
    // from another port, and within any one second no more than twice that, where two such seconds meet. One address
    // that polls more than 20 times a second is a flood too, and so are more than 64 addresses within a second.
    constexpr int MaximumAnswersPerSecond = 100;
    constexpr int MaximumPollsPerSecond = 20;
    constexpr std::size_t MaximumPollers = 64;
    const auto now = Platform::Clock::Now();
    const auto isOver = [&](const Answers& answers) { return now - answers.First >= std::chrono::seconds(1); };
    std::erase_if(m_answered, [&](const auto& answers) { return isOver(answers.second); });
    if (isOver(m_allAnswered))
        m_allAnswered = {.First = now};

    // Where many addresses flood, the log tells of each once a second, and of those past the 64 once for all.
    auto found = m_answered.find(poller.Address);
    if (found == m_answered.end()) {
        if (m_answered.size() >= MaximumPollers) {
            if (!std::exchange(m_allAnswered.IsHeldBackLogged, true))
                LogDropped(poller, "polls are coming from too many addresses");
            return false;
        }
        found = m_answered.emplace(poller.Address, Answers{.First = now}).first;
    }
    Answers& answers = found->second;
    if (answers.Count >= MaximumPollsPerSecond) {
        LogDropped(poller, "polls are coming too fast");
        return false;
    }
    if (m_allAnswered.Count >= MaximumAnswersPerSecond) {
        if (!std::exchange(answers.IsHeldBackLogged, true))
            LogDropped(poller, "the pollers together have had their 100 answers of this second");
        return false;
    }
    ++answers.Count;
    ++m_allAnswered.Count;
    return true;
}

} // namespace Communication::Providers
