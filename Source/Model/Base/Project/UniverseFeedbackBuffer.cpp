#include "Model/Base/Project/UniverseFeedbackBuffer.h"

namespace Model::Base {

std::size_t UniverseFeedbackBuffer::SetDmxLevel(const Universe* universe, std::uint16_t channel, std::uint8_t level) {
    const auto [entry, isNew] = m_indices.try_emplace({universe, channel}, m_levels.size());
    if (isNew)
        m_levels.push_back({universe, channel, level});
    else
        m_levels[entry->second].Level = level;
    return entry->second;
}

} // namespace Model::Base
