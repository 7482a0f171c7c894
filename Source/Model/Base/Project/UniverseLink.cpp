/*
 * Ties a project universe to a live universe of the communication manager and takes in its levels.
 * An explicit identifier, stored recreation data or a universe number all end in `Link`, which
 * drops the old registration first. `m_registeredWith` records what has to be unregistered, while
 * `m_externalUniverse`, guarded by `m_mutex`, records what is followed now. A release clears only
 * the second, so a later `Unlink` still removes the handler. Levels arrive through
 * `HandleUniverseChanged`, which notifies only after `Receive` has let go of the lock.
 */
#include "Communication/Base/Manager.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Services.h"
#include "Services/Translator.h"

namespace Model::Base {

Uuid Universe::GetExternalUniverse() const {
    const std::scoped_lock lock(m_mutex);
    return m_externalUniverse;
}

String Universe::GetExternalUniverseName() const {
    if (const Uuid source = GetExternalUniverse(); !source.IsNil())
        return GetServices().CommunicationManager->GetUniverseDisplayName(source);
    return m_recreationData.IsEmpty() ? String::Empty : Translate("DMXUniverse", "SearchingForExternalUniverse");
}

void Universe::SetExternalUniverse(const Uuid& identifier, const String& recreationData) {
    // A failed link to a real identifier keeps the earlier recreation data, though the earlier
    // link is gone by then; only a nil identifier clears it.
    if (Link(identifier))
        m_recreationData = recreationData;
    else if (identifier.IsNil())
        m_recreationData = String::Empty;
    if (Project* project = GetProject())
        project->AnnounceListenedUniverses();
}

void Universe::ConnectByRecreationData() {
    const auto* manager = GetServices().CommunicationManager;
    if (manager && !IsLinked() && !m_recreationData.IsEmpty())
        Link(manager->FindUniverseByRecreationData(m_recreationData));
}

void Universe::ConnectByNumber() {
    const auto* manager = GetServices().CommunicationManager;
    if (!manager)
        return;
    // Number n follows the live universe at position n - 1, in full: universe 257 must not show universe 1.
    const std::int32_t number = PatchBase.Get();
    // A number of 0 or less gives a nil source, which makes `Link` just unlink.
    const Uuid source = number > 0 ? manager->GetUniverseByIndex(static_cast<std::uint32_t>(number - 1)) : Uuid();
    const Uuid current = GetExternalUniverse();
    if (source == current)
        return;
    // Only a link that was live loses its recreation data here.
    if (!current.IsNil())
        m_recreationData = String::Empty;
    Link(source);
}

bool Universe::Link(const Uuid& identifier) {
    Unlink();
    auto* manager = GetServices().CommunicationManager;
    if (!manager || identifier.IsNil())
        return false;

    // The link comes first, as a release may follow the registration at once.
    m_registeredWith = identifier;
    {
        // The lock ends before the registration, because the handlers take it too.
        const std::scoped_lock lock(m_mutex);
        m_externalUniverse = identifier;
    }
    if (manager->AddUniverseHandler(identifier, this))
        return true;
    Unlink();
    return false;
}

void Universe::Unlink() {
    if (m_registeredWith.IsNil())
        return;
    GetServices().CommunicationManager->RemoveUniverseHandler(std::exchange(m_registeredWith, {}), this);
    const std::scoped_lock lock(m_mutex);
    m_externalUniverse = {};
}

void Universe::HandleUniverseReleased(Communication::Base::Universe& source) {
    const std::scoped_lock lock(m_mutex);
    // A release of a universe that has since been replaced must not clear the newer link.
    if (m_externalUniverse == source.GetId())
        m_externalUniverse = {};
}

void Universe::HandleUniverseChanged(Communication::Base::Universe& source, std::uint32_t changeMask) {
    if (Receive(source, changeMask))
        NotifyChanged(LiveLevelsChangedId, {});
}

bool Universe::Receive(const Communication::Base::Universe& source, std::uint32_t changeMask) {
    const std::scoped_lock lock(m_mutex);
    if (changeMask & SecondaryReceived)
        m_blindInputTime = source.GetSecondaryTick();
    if (changeMask & PrimaryChanged)
        m_liveLevels = source.GetPrimaryLevels();
    if (changeMask & SecondaryChanged)
        m_blindLevels = source.GetSecondaryLevels();

    const bool useBlind = WantsBlindLevels();
    const bool shownLevelsChanged = changeMask & (useBlind ? SecondaryChanged : PrimaryChanged);
    // A switch between live and blind needs a merge even if no level changed. A change to the
    // source that is not shown is stored but announces nothing.
    if (!shownLevelsChanged && useBlind == m_isBlindInUse)
        return false;
    Merge(useBlind);
    return true;
}

} // namespace Model::Base
