/*
 * Keeps the latest levels and liveness of the universe at one position, for tests to compare. Look
 * must be called for anything to arrive, since it is what links to a universe, and again after a
 * new one has taken the position. The callbacks write the state under a lock, and Look returns a
 * copy of it.
 */
#pragma once

#include "Communication/Base/Manager.h"

namespace Communication::Providers {

/// Follows the universe at one position, as a project's universe does.
class LevelWatcher final : private Base::UniverseHandler {
public:
    /// The first three channels.
    using Levels = std::array<int, 3>;

    struct State {
        bool IsLive = false;
        Levels Primary{};
        Levels Secondary{};

        bool operator==(const State&) const = default;
    };

    LevelWatcher(Base::Manager& manager, std::uint8_t position) : m_manager(manager), m_position(position) {}
    ~LevelWatcher() { m_manager.RemoveUniverseHandler(m_id, this); }

    /// Links to the universe if it has come meanwhile.
    State Look() {
        if (const Uuid id = m_manager.GetUniverseByIndex(m_position); !id.IsNil() && id != m_id) {
            // Done without m_lock: adding a handler can report levels at once, and
            // HandleUniverseChanged takes that lock, which is not recursive.
            m_manager.RemoveUniverseHandler(std::exchange(m_id, id), this);
            m_manager.AddUniverseHandler(id, this);
        }
        const std::scoped_lock lock(m_lock);
        return m_state;
    }

private:
    void HandleUniverseReleased(Base::Universe&) override {
        const std::scoped_lock lock(m_lock);
        // The levels stay, so that a test can see the last ones after the release.
        m_state.IsLive = false;
    }

    void HandleUniverseChanged(Base::Universe& universe, std::uint32_t changeMask) override {
        const std::scoped_lock lock(m_lock);
        m_state.IsLive = true;
        if (changeMask & PrimaryChanged)
            std::copy_n(universe.GetPrimaryLevels().begin(), 3, m_state.Primary.begin());
        if (changeMask & SecondaryChanged)
            std::copy_n(universe.GetSecondaryLevels().begin(), 3, m_state.Secondary.begin());
    }

    Base::Manager& m_manager;
    const std::uint8_t m_position;
    Uuid m_id;
    std::mutex m_lock;
    State m_state;
};

} // namespace Communication::Providers
