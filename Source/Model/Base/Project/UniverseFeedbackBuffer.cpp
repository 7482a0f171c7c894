#include "Model/Base/Project/UniverseFeedbackBuffer.h"

#include "Model/Base/Project/Universe.h"

#include <algorithm>

namespace Model::Base {

std::size_t UniverseFeedbackBuffer::SetDmxLevel(const Universe* universe, std::uint16_t channel, std::uint8_t level) {
    std::vector<std::uint32_t>& records = m_indices[universe];
    if (channel >= records.size()) // A whole universe at once, so that the table grows once.
        records.resize(std::max<std::size_t>(channel + 1, Universe::ChannelCount));
    std::uint32_t& record = records[channel];
    if (record == 0) {
        m_levels.push_back({universe, channel, level});
        record = static_cast<std::uint32_t>(m_levels.size());
    } else {
        m_levels[record - 1].Level = level;
    }
    return record - 1;
}

} // namespace Model::Base
