#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"

#include <algorithm>
#include <unordered_set>

namespace Model::Base {

void Project::RenumberUniverses() {
    const WriteGuard guard(*this);
    std::unordered_set<std::int32_t> taken;
    std::vector<Universe*> unnumbered;
    for (Universe& universe : Universes) {
        if (universe.PatchBase.Get() == Universe::Unnumbered)
            unnumbered.push_back(&universe);
        else
            taken.insert(universe.PatchBase.Get());
    }

    std::ranges::stable_sort(unnumbered, Universe::ListSortComparer());
    std::int32_t number = 1;
    for (Universe* universe : unnumbered) {
        while (taken.contains(number))
            ++number;
        universe->PatchBase.Set(number++, WithoutUndo);
    }
}

void Project::ConnectUniversesByRecreationData() {
    if (m_defersConnecting)
        return;
    for (Universe& universe : Universes)
        universe.ConnectByRecreationData();
}

void Project::AutoConnectUniverses() {
    if (m_defersConnecting)
        return;
    for (Universe& universe : Universes) {
        if (!universe.BlockAutoConnection.Get())
            universe.ConnectByNumber();
    }
}

void Project::HandleUniversesChanged() {
    const WriteGuard guard(*this);
    ConnectUniversesByRecreationData();
    AutoConnectUniverses();
}

} // namespace Model::Base
