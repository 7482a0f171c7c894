#include "Model/Base/Project/UniverseFeedbackBuffer.h"

#include "Model/Base/Project/Universe.h"

#include <algorithm>

namespace Model::Base {

UniverseFeedbackBuffer::UniverseRecords& UniverseFeedbackBuffer::FindRecords(const Universe* universe,
                                                                             std::uint16_t channel) {
    const auto [found, isNew] = m_universeIndices.try_emplace(universe, m_universes.size());
    if (isNew) // A whole universe at once, so that the table grows once.
        m_universes.push_back({.ByChannel = std::vector<std::uint32_t>(Universe::ChannelCount)});
    UniverseRecords& records = m_universes[found->second];
    if (channel >= records.ByChannel.size())
        records.ByChannel.resize(channel + 1);
    m_lastUniverse = universe;
    m_lastIndex = found->second;
    return records;
}

void UniverseFeedbackBuffer::Clear() {
    bool allHadLevels = true;
    for (UniverseRecords& records : m_universes) {
        allHadLevels &= records.First != NoLevel;
        for (std::uint32_t index = records.First; index != NoLevel; index = m_nextOfUniverse[index])
            records.ByChannel[m_levels[index].Channel] = 0;
        records.First = NoLevel;
        records.Last = NoLevel;
    }
    // A universe that has gone may have left its table behind, so the tables do not outlast an action that passed one
    // by.
    if (!allHadLevels) {
        m_universes.clear();
        m_universeIndices.clear();
        m_lastUniverse = nullptr;
    }
    m_levels.clear();
    m_nextOfUniverse.clear();
    PanTilts.clear();
}

} // namespace Model::Base
