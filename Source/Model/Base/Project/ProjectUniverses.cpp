/*
 * Numbers the project's universes, connects them to their sources and tells the manager's listener
 * what to listen for. A change to the list connects by recreation data first and by number second,
 * and each pass ends by announcing the complete list again. While `m_defersConnecting` is set,
 * connecting and announcing do nothing, but renumbering still works.
 */
#include "Model/Base/Project/Project.h"

#include "Communication/Base/Manager.h"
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

    // Stable, so universes that compare equal are numbered in their list order.
    std::ranges::stable_sort(unnumbered, Universe::ListSortComparer());
    std::int32_t number = 1;
    for (Universe* universe : unnumbered) {
        // Fills the gaps from 1 upward: with 1 and 3 taken, three unnumbered universes get 2, 4
        // and 5. As `number` only grows, new numbers need not be added to `taken`.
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
    AnnounceListenedUniverses();
}

void Project::AutoConnectUniverses() {
    if (m_defersConnecting)
        return;
    for (Universe& universe : Universes) {
        if (!universe.BlockAutoConnection.Get())
            universe.ConnectByNumber();
    }
    AnnounceListenedUniverses();
}

void Project::AnnounceListenedUniverses() {
    if (m_defersConnecting || !m_managerListener)
        return;
    // A universe listens by number even while it follows a source by name, as it moves to the one at its number
    // whenever that comes.
    Communication::Base::ListenedUniverses listened;
    for (const Universe& universe : Universes) {
        // Numbers count from 1 and positions from 0, so universe 1 listens at position 0. Numbers
        // below 1 have no position.
        if (const std::int32_t number = universe.PatchBase.Get(); number > 0 && !universe.BlockAutoConnection.Get())
            listened.Positions.push_back(static_cast<std::uint32_t>(number - 1));
        if (!universe.GetRecreationData().IsEmpty())
            listened.Names.push_back(universe.GetRecreationData());
    }
    m_managerListener->Listen(std::move(listened));
}

void Project::HandleUniversesChanged() {
    const WriteGuard guard(*this);
    ConnectUniversesByRecreationData();
    AutoConnectUniverses();
}

} // namespace Model::Base
