#pragma once

#include "Model/Base/Project/UniversePatchProperty.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace Model::Base {

/// The levels that a device last applied, all 0 at first. They let a live thread tell whether a change of the universe
/// concerns the device at all. Only the lock of the universe's levels is taken under its own.
template <std::size_t Count>
class PatchLevelMemory {
public:
    using Levels = std::array<std::uint8_t, Count>;

    struct Change {
        Levels Before{};
        Levels Now{};

        bool Touches(std::size_t first, std::size_t count) const {
            return !std::ranges::equal(std::span(Before).subspan(first, count), std::span(Now).subspan(first, count));
        }

        /// The 16-bit value whose coarse channel is `first`.
        std::uint16_t GetWord(std::size_t first) const { return Now[first] << 8 | Now[first + 1]; }
    };

    /// Whether there is anything to apply in the first `usedCount` levels. The others are remembered right away.
    bool HasNews(const UniversePatchProperty& patch, std::size_t usedCount = Count) {
        const std::scoped_lock lock(m_lock);
        const Change change = Read(patch);
        std::copy(change.Now.begin() + usedCount, change.Now.end(), m_levels.begin() + usedCount);
        return change.Touches(0, usedCount);
    }

    /// Remembers the present levels, which the caller is about to apply.
    Change Take(const UniversePatchProperty& patch) {
        const std::scoped_lock lock(m_lock);
        const Change change = Read(patch);
        m_levels = change.Now;
        return change;
    }

private:
    Change Read(const UniversePatchProperty& patch) const {
        Change change{.Before = m_levels};
        patch.ReadLevels(change.Now);
        return change;
    }

    std::mutex m_lock;
    Levels m_levels{};
};

} // namespace Model::Base
