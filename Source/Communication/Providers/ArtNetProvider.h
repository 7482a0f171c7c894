#pragma once

#include "Communication/Providers/ArtNetCodec.h"
#include "Communication/Providers/NetworkProvider.h"
#include "Communication/Providers/PollAnswerQueue.h"
#include "Platform/System/NetworkAdapter.h"

#include <vector>

namespace Communication::Providers {

/// Receives Art-Net. Two senders of one universe merge, a third is ignored, and 10 s of silence end a sender. It
/// answers polls with the port-addresses that the manager's followers listen to, as many consoles send only to the
/// nodes that have announced them, and tells the controllers that asked for it when they change.
class ArtNetProvider final : public NetworkProvider {
public:
    /// Art-Net counts an answer's replies in one byte.
    static constexpr std::size_t MaximumReplies = 255;

    explicit ArtNetProvider(Base::Manager& manager);
    ~ArtNetProvider() override;

    void Receive(Platform::Endpoint sender, std::span<const std::uint8_t> datagram) override;
    void HandleListenedUniversesChanged() override;

private:
    void TakeDmx(Platform::Endpoint sender, const ArtNetCodec::Dmx& dmx);
    void TakePoll(Platform::Endpoint poller, const ArtNetCodec::Poll& poll);
    void OnTick() override;
    void OnOpened() override;
    /// Lists the adapters, whose hardware addresses the replies give, as they are now.
    void FollowAdapters() override;

    /// Takes the port-addresses from the manager; the next tick tells the listeners when they have changed. The log
    /// tells of those that the replies cannot count, once for each change.
    void FollowListenedUniverses();

    /// Sends the replies that announce the outputs, and gives the number of packets.
    std::size_t Answer(const PollAnswerQueue::Due& due);

    /// One reply for each four outputs of a sub-net, or one without outputs when there are none.
    std::vector<ArtNetCodec::PollReply> MakeReplies();

    PollAnswerQueue m_answers;
    std::vector<Platform::NetworkAdapter> m_adapters;
    std::vector<std::uint16_t> m_outputs;
    std::size_t m_announced = 0;              ///< The first outputs, that the replies can count.
    std::vector<std::uint16_t> m_toldOutputs; ///< Those of the last replies unasked, or of the start.
};

} // namespace Communication::Providers
