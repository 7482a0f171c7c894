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

    void LoadSettings(const Core::RegistryStore& store) override;
    void SaveSettings(const Core::RegistryStore& store) const override;

    /// Both numbers are brought within their limits. Live universes outside the range are released.
    void SetRange(std::uint32_t firstUniverse, std::uint32_t universeCount);

    void Receive(Platform::Endpoint sender, std::span<const std::uint8_t> datagram) override;

private:
    std::uint16_t LastUniverse() const;
    void OnOpened() override;
    bool JoinGroups(std::uint32_t address);
    void TakeData(Platform::Endpoint sender, const SacnCodec::Data& data);

    std::uint16_t m_firstUniverse = SacnCodec::FirstUniverse;
    std::uint16_t m_universeCount = 256;
};

} // namespace Communication::Providers
