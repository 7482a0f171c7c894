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
    /// Whether a poll is answered, after those of the last second. A poll that it holds back goes to the log.
    bool MayAnswer(Platform::Endpoint poller);

    /// The answers in the second since the first one, and whether a poll held back in it has been logged.
    struct Answers {
        Platform::Clock::TimePoint First;
        int Count = 0;
        bool IsHeldBackLogged = false;
    };

    /// The pollers that polled within the last second.
    std::map<std::uint32_t, Answers> m_answered;

    /// Those of all pollers together.
    Answers m_allAnswered;
};

} // namespace Communication::Providers
