/*
 * Notifies the universe that a device leaves and the one it is in, remembering the latter only
 * weakly, so that the device does not keep it alive.
 */
#include "Model/Base/Project/UniversePatchable.h"

#include "Model/Base/Project/Universe.h"

namespace Model::Base {

void UniversePatchable::UpdateUniverse(Universe* universe, ChangeFlags flags) {
    flags.Fire = true;
    DocumentNode* previous = std::exchange(m_registeredUniverse, {}).lock().get();
    if (previous && previous != universe)
        previous->NotifyChanged(Universe::PatchChangedId, flags);
    if (universe) {
        universe->NotifyChanged(Universe::PatchChangedId, flags);
        m_registeredUniverse = universe->GetWeakPointer();
    }
}

} // namespace Model::Base
