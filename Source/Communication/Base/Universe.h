#pragma once

#include "Communication/Base/UniverseHandler.h"
#include "Core/Concurrency/HandlerList.h"
#include "Core/Vocabulary.h"

#include <array>
#include <memory>
#include <mutex>

namespace Communication::Base {

class Provider;

/// The 512 levels that a provider is receiving for one universe. Any thread may read it; its lock is a leaf.
class Universe final {
public:
    static constexpr std::size_t ChannelCount = 512;
    using Levels = std::array<std::uint8_t, ChannelCount>;

    struct Description {
        String DisplayText;
        String SortKey;
        String Name;                ///< The same in every run, so it is also the data that finds the universe again.
        std::uint32_t Position = 0; ///< The project's universe 1 follows position 0 unless it is told otherwise.
    };

    /// A universe as it is offered to the user.
    struct Entry {
        Uuid Id;
        String DisplayText;
        String SortKey;
        String Name;
        bool IsNotSelectable = false;
    };

    Universe(Provider& provider, Description description);

    /// Tells the handlers that the universe is released, and leaves the manager's list.
    ~Universe();

    /// Enters the manager's list. Set the first levels before, so that no handler sees a blackout.
    void Publish();

    const Uuid& GetId() const { return m_id; }
    const Provider& GetProvider() const { return m_provider; }
    const String& GetName() const { return m_description.Name; }
    const String& GetDisplayName() const { return m_description.DisplayText; }
    std::uint32_t GetPosition() const { return m_description.Position; }
    Entry CreateEntry() const;

    Levels GetPrimaryLevels() const;
    Levels GetSecondaryLevels() const;

    /// The clock's tick count when secondary levels last arrived, or 0 when none are current.
    std::uint32_t GetSecondaryTick() const;

    /// The change bits of the kinds of levels that have arrived, for a handler's first call: a universe that only
    /// secondary levels have reached has no primary levels to give.
    std::uint32_t GetReceivedChanges() const;

    /// For the provider's thread. They tell the handlers, also when no level has changed.
    void SetPrimaryLevels(const Levels& levels);
    void SetSecondaryLevels(const Levels& levels);

    /// For the provider's thread, when the last sender of secondary levels has gone: they are no longer current, and
    /// the handlers hear it as secondary levels received at tick 0.
    void EndSecondaryLevels();

private:
    /// True when a level has changed, or when these are the first levels of their kind.
    bool Store(Levels& stored, bool& isReceived, const Levels& levels);

    Provider& m_provider;
    const Uuid m_id = Uuid::Create();
    const Description m_description;
    const std::shared_ptr<Core::Concurrency::HandlerList<UniverseHandler>> m_handlers;
    std::atomic<std::uint32_t> m_secondaryTick = 0;

    mutable std::mutex m_lock;
    Levels m_primary{};
    Levels m_secondary{};
    bool m_isPrimaryReceived = false;
    bool m_isSecondaryReceived = false;
};

} // namespace Communication::Base
