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

    bool HasDmxLevelsOf(const Universe* universe) const {
        const auto found = m_universeIndices.find(universe);
        return found != m_universeIndices.end() && m_universes[found->second].First != NoLevel;
    }

    /// Calls `visit(const DmxLevel&)` for each level of one universe, in the same order.
    template <typename Visit>
    void ForEachDmxLevelOf(const Universe* universe, Visit&& visit) const {
        const auto found = m_universeIndices.find(universe);
        if (found == m_universeIndices.end())
            return;
        for (std::uint32_t index = m_universes[found->second].First; index != NoLevel; index = m_nextOfUniverse[index])
            visit(m_levels[index]);
    }

    /// Returns the index of the channel's record.
    std::size_t SetDmxLevel(const Universe* universe, std::uint16_t channel, std::uint8_t level) {
        UniverseRecords* records = universe && universe == m_lastUniverse ? &m_universes[m_lastIndex] : nullptr;
        if (!records || channel >= records->ByChannel.size())
            records = &FindRecords(universe, channel);
        std::uint32_t& record = records->ByChannel[channel];
        if (record != 0) {
            m_levels[record - 1].Level = level;
            return record - 1;
        }
        const auto index = static_cast<std::uint32_t>(m_levels.size());
        m_levels.push_back({universe, channel, level});
        m_nextOfUniverse.push_back(NoLevel);
        (records->Last == NoLevel ? records->First : m_nextOfUniverse[records->Last]) = index;
        records->Last = index;
        record = index + 1;
        return index;
    }

    /// Empties the buffer. The tables of its universes stay while each of them had a level, for the next action, which
    /// most often sets the same universes again.
    void Clear();

private:
    static constexpr std::uint32_t NoLevel = UINT32_MAX;

    struct UniverseRecords {
        std::vector<std::uint32_t> ByChannel; ///< One more than the index of the channel's record, or 0 for none yet.
        std::uint32_t First = NoLevel;
        std::uint32_t Last = NoLevel;
    };

    /// The records of the universe, added if need be, with room for the channel. They serve the next level too.
    UniverseRecords& FindRecords(const Universe* universe, std::uint16_t channel);

    std::vector<DmxLevel> m_levels;
    std::vector<std::uint32_t> m_nextOfUniverse; ///< By level: the universe's next level, or `NoLevel`.
    std::vector<UniverseRecords> m_universes;
    std::unordered_map<const Universe*, std::size_t> m_universeIndices;

    // Levels mostly come in runs of one universe, which is then looked up once.
    const Universe* m_lastUniverse = nullptr; ///< Null when there is none.
    std::size_t m_lastIndex = 0;
};

} // namespace Model::Base
