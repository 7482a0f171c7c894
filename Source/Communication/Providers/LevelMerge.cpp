/*
 * Keeps a running merge: the first or a higher-priority source replaces the stored levels, an
 * equal one raises them slot by slot, and a lower one changes nothing.
 */
#include "Communication/Providers/LevelMerge.h"

#include <algorithm>

namespace Communication::Providers {

void LevelMerge::Add(std::uint8_t priority, const Base::Universe::Levels& levels) {
    if (!m_priority || priority > *m_priority) {
        m_priority = priority;
        m_levels = levels;
    } else if (priority == *m_priority) {
        std::ranges::transform(m_levels, levels, m_levels.begin(), [](auto a, auto b) { return std::max(a, b); });
    }
}

} // namespace Communication::Providers
