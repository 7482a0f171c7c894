#pragma once

#include "Communication/Providers/NetworkProvider.h"
#include "Communication/Providers/SacnCodec.h"

namespace Communication::Providers {

/// Receives a range of sACN universes, by multicast and unicast. The highest priority wins and equal ones merge;
/// preview data gives the secondary levels. A source ends when it says so, or after 2.5 s of silence.
class SacnProvider final : public NetworkProvider {
public:
    explicit SacnProvider(Base::Manager& manager);
    ~SacnProvider() override;

    void Receive(Platform::Endpoint sender, std::span<const std::uint8_t> datagram) override;

private:
    static constexpr std::uint16_t DefaultUniverseCount = 256;

    void OnOpened(std::uint32_t address) override;
    bool JoinGroups(std::uint32_t address);
    void TakeData(Platform::Endpoint sender, const SacnCodec::Data& data);

    // The range as the provider's thread knows it.
    std::uint16_t m_first = SacnCodec::FirstUniverse;
    std::uint16_t m_last = DefaultUniverseCount;
};

} // namespace Communication::Providers
