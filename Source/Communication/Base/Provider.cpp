/*
 * Holds a provider's names and finds its universes by exact name in the list that all providers
 * share, passing over those of other providers.
 */
#include "Communication/Base/Provider.h"

#include "Communication/Base/ManagerLists.h"

namespace Communication::Base {

Provider::Provider(Manager& manager, const String& name, const String& displayName)
    : m_manager(manager), m_name(name), m_displayName(displayName) {}

Uuid Provider::FindUniverse(const String& recreationData) const {
    return m_manager.GetLists().FindUniverse(
        *this, [&](const Universe& universe) { return universe.GetName() == recreationData; });
}

} // namespace Communication::Base
