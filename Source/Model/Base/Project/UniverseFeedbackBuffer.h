#pragma once

#include "Core/Vocabulary.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Model::Base {

class Universe;

/// Collects what one action of the user sets on some fixtures, for a linked console. One thread uses it at a time.
class UniverseFeedbackBuffer final : public Core::ReferenceCounted {
public:
    struct DmxLevel {
        const Base::Universe* Universe; ///< A key: the universe may be gone by the time that the level is sent.
        std::uint16_t Channel;          ///< From 0.
        std::uint8_t Level;
    };

    struct FixturePanTilt {
        std::uint16_t Channel; ///< The fixture's number on the console.
        std::uint16_t Pan;
        std::uint16_t Tilt;
    };

    std::vector<FixturePanTilt> PanTilts;

    /// In the order in which the channels were first set.
    const std::vector<DmxLevel>& GetDmxLevels() const { return m_levels; }

    /// Returns the index of the channel's record.
    std::size_t SetDmxLevel(const Universe* universe, std::uint16_t channel, std::uint8_t level);

private:
    std::vector<DmxLevel> m_levels;

    /// By universe, then by channel: one more than the index of the channel's record, or 0 for none yet.
    std::unordered_map<const Universe*, std::vector<std::uint32_t>> m_indices;
};

} // namespace Model::Base
