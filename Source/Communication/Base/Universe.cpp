/*
 * Keeps the newest primary and secondary levels of one universe and tells subscribers of each
 * arrival, even of unchanged levels. Levels are stored under the lock, which is free again before
 * the handlers are called, so a handler can fetch them from within its call. The handler list is
 * shared with the manager's list from publishing until destruction.
 */
#include "Communication/Base/Universe.h"

#include "Communication/Base/ManagerLists.h"
#include "Communication/Base/Provider.h"
#include "Platform/System/Clock.h"

namespace Communication::Base {

Universe::Universe(Provider& provider, Description description)
    : m_provider(provider),
      m_description(std::move(description)),
      m_handlers(std::make_shared<Core::Concurrency::HandlerList<UniverseHandler>>()) {}

Universe::~Universe() {
    Manager& manager = m_provider.GetManager();
    // Withdrawing here, in the destructor's body, means the members still exist while the handlers
    // hear of the release. A universe that was never published is not in the list, so nobody is
    // told.
    if (manager.GetLists().Universes.Withdraw(*this, &UniverseHandler::HandleUniverseReleased))
        manager.NotifyUniversesChanged();
}

void Universe::Publish() {
    Manager& manager = m_provider.GetManager();
    if (manager.GetLists().Universes.Add(*this, m_handlers))
        manager.NotifyUniversesChanged();
}

Universe::Entry Universe::CreateEntry() const {
    return {m_id, m_description.DisplayText, m_description.SortKey, m_description.Name, m_provider.IsNotSelectable()};
}

Universe::Levels Universe::GetPrimaryLevels() const {
    const std::scoped_lock lock(m_lock);
    return m_primary;
}

Universe::Levels Universe::GetSecondaryLevels() const {
    const std::scoped_lock lock(m_lock);
    return m_secondary;
}

std::uint32_t Universe::GetSecondaryTick() const {
    return m_secondaryTick;
}

std::uint32_t Universe::GetReceivedChanges() const {
    const std::scoped_lock lock(m_lock);
    // Before any have arrived, the secondary levels are 0 as a console's blind output starts; the primary ones are
    // unknown, and the handler keeps what it shows.
    const std::uint32_t primary =
        m_isPrimaryReceived ? UniverseHandler::PrimaryChanged | UniverseHandler::PrimaryReceived : 0;
    // The mask is 12 before any primary levels have arrived and 15 afterwards.
    return primary | UniverseHandler::SecondaryChanged | UniverseHandler::SecondaryReceived;
}

void Universe::SetPrimaryLevels(const Levels& levels) {
    const std::uint32_t changed = Store(m_primary, m_isPrimaryReceived, levels) ? UniverseHandler::PrimaryChanged : 0;
    // New levels give the mask 3, repeated ones 2.
    m_handlers->Notify(&UniverseHandler::HandleUniverseChanged, *this, UniverseHandler::PrimaryReceived | changed);
}

void Universe::SetSecondaryLevels(const Levels& levels) {
    const std::uint32_t changed =
        Store(m_secondary, m_isSecondaryReceived, levels) ? UniverseHandler::SecondaryChanged : 0;
    // Set between storing and notifying, so that a handler that asks for the tick gets the one of
    // these levels.
    m_secondaryTick = Platform::Clock::TickCount();
    m_handlers->Notify(&UniverseHandler::HandleUniverseChanged, *this, UniverseHandler::SecondaryReceived | changed);
}

void Universe::EndSecondaryLevels() {
    // The levels and their received flag stay as they were. If the same levels resume later, the
    // mask is therefore 8 again, without the changed bit.
    m_secondaryTick = 0;
    m_handlers->Notify(&UniverseHandler::HandleUniverseChanged, *this, UniverseHandler::SecondaryReceived);
}

bool Universe::Store(Levels& stored, bool& isReceived, const Levels& levels) {
    const std::scoped_lock lock(m_lock);
    // The arrays start at zero, so without the flag a first packet of all zeros would pass for a
    // repeat.
    if (stored == levels && isReceived)
        return false;
    stored = levels;
    isReceived = true;
    return true;
}

} // namespace Communication::Base
