#include "Model/Base/Project/UniverseFeedbackBuffer.h"

#include "Model/Base/Project/Universe.h"

#include <algorithm>

namespace Model::Base {

std::size_t UniverseFeedbackBuffer::SetDmxLevel(const Universe* universe, std::uint16_t channel, std::uint8_t level) {
    if (universe != m_lastUniverse || m_universes.empty()) {
        const auto [found, isNew] = m_universeIndices.try_emplace(universe, m_universes.size());
        if (isNew) // A whole universe at once, so that the table grows once.
            m_universes.push_back({.ByChannel = std::vector<std::uint32_t>(Universe::ChannelCount)});
        m_lastUniverse = universe;
        m_lastIndex = found->second;
    }
    UniverseRecords& records = m_universes[m_lastIndex];
    if (channel >= records.ByChannel.size())
        records.ByChannel.resize(channel + 1);
    std::uint32_t& record = records.ByChannel[channel];
    if (record != 0) {
        m_levels[record - 1].Level = level;
        return record - 1;
    }
    const auto index = static_cast<std::uint32_t>(m_levels.size());
    m_levels.push_back({universe, channel, level});
    m_nextOfUniverse.push_back(NoLevel);
    (records.Last == NoLevel ? records.First : m_nextOfUniverse[records.Last]) = index;
    records.Last = index;
    record = index + 1;
    return index;
}

} // namespace Model::Base
