#pragma once

#include "Communication/Providers/ArtNetCodec.h"
#include "Communication/Providers/NetworkProvider.h"

namespace Communication::Providers {

/// Receives Art-Net. Two senders of one universe merge, a third is ignored, and 10 s of silence end a sender. It
/// answers polls with the port-addresses of net 0, as many consoles send only to the nodes that have announced them.
class ArtNetProvider final : public NetworkProvider {
public:
    explicit ArtNetProvider(Base::Manager& manager);
    ~ArtNetProvider() override;

    void Receive(Platform::Endpoint sender, std::span<const std::uint8_t> datagram) override;

private:
    void TakeDmx(Platform::Endpoint sender, const ArtNetCodec::Dmx& dmx);
    void AnswerPoll(Platform::Endpoint poller);
    bool MayAnswer(std::uint32_t poller);

    /// A poller's answers in the second since its first one.
    struct Answers {
        Platform::Clock::TimePoint First;
        int Count = 0;
    };

    /// The pollers that were answered within the last second.
    std::map<std::uint32_t, Answers> m_answered;
};

} // namespace Communication::Providers
