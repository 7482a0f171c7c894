#pragma once

#include "Communication/Base/Universe.h"

#include <optional>

namespace Communication::Providers {

/// Folds the levels of several sources into one set: the highest priority wins, and among equals the highest level.
class LevelMerge {
public:
    void Add(std::uint8_t priority, const Base::Universe::Levels& levels);

    /// Null while nothing has been added.
    const Base::Universe::Levels* Result() const { return m_priority ? &m_levels : nullptr; }

private:
    std::optional<std::uint8_t> m_priority;
    Base::Universe::Levels m_levels{};
};

} // namespace Communication::Providers
