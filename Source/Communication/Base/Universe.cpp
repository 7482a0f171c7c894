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

void Universe::SetPrimaryLevels(const Levels& levels) {
    const std::uint32_t changed = Store(m_primary, levels) ? UniverseHandler::PrimaryChanged : 0;
    m_handlers->Notify(&UniverseHandler::HandleUniverseChanged, *this, UniverseHandler::PrimaryReceived | changed);
}

void Universe::SetSecondaryLevels(const Levels& levels) {
    const std::uint32_t changed = Store(m_secondary, levels) ? UniverseHandler::SecondaryChanged : 0;
    m_secondaryTick = Platform::Clock::TickCount();
    m_handlers->Notify(&UniverseHandler::HandleUniverseChanged, *this, UniverseHandler::SecondaryReceived | changed);
}

bool Universe::Store(Levels& stored, const Levels& levels) {
    const std::scoped_lock lock(m_lock);
    if (stored == levels)
        return false;
    stored = levels;
    return true;
}

} // namespace Communication::Base
