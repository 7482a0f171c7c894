#pragma once

#include "Communication/Providers/NetworkProvider.h"
#include "Communication/Providers/SacnCodec.h"
#include "Core/Windows/Properties/IntProperty.h"

#include <map>

namespace Communication::Providers {

/// Receives a range of sACN universes, by multicast and unicast. The highest priority wins and equal ones merge;
/// preview data gives the secondary levels. A source ends when it says so, or after 2.5 s of silence. The groups are
/// joined on each adapter that is switched on and has an address, from when it has one until it goes.
class SacnProvider final : public NetworkProvider {
public:
    explicit SacnProvider(Base::Manager& manager);
    ~SacnProvider() override;

    void LoadSettings(const Core::RegistryStore& store) override;
    void SaveSettings(const Core::RegistryStore& store) const override;
    std::vector<Core::Types::Property*> GetSettingsProperties() override;

    /// Both numbers are brought within their limits. Live universes outside the range are released.
    void SetRange(std::uint32_t firstUniverse, std::uint32_t universeCount);

    void Receive(Platform::Endpoint sender, std::span<const std::uint8_t> datagram) override;

private:
    std::uint16_t LastUniverse() const;
    void OnOpened() override;
    void FollowAdapters() override;
    void OnValueChanged(Core::Types::Property& property) override;
    bool JoinGroups(std::uint32_t address);
    void TakeData(Platform::Endpoint sender, const SacnCodec::Data& data);

    std::uint16_t m_firstUniverse = SacnCodec::FirstUniverse;
    std::uint16_t m_universeCount = 256;
    Core::Types::IntProperty m_firstUniverseProperty;
    Core::Types::IntProperty m_universeCountProperty;
    std::map<unsigned, std::uint32_t> m_joinedAdapters; ///< The address with which each interface joined.
};

} // namespace Communication::Providers
