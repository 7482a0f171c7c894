/*
 * Turns the hits of a click or a rectangle into a change of the selection, and reports whether
 * that counts as a change. Hits may first be replaced by their outermost groups, and then go to
 * the click or the rectangle rules. A click ranks them by the key they came with, a rectangle by
 * new keys from their place on the screen.
 */
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/Placement/GetCenterOperation.h"

#include <algorithm>
#include <compare>
#include <unordered_set>

namespace Model::Base::Selection {

namespace {

// weak_order also ranks NaN, which a plain less-than would not do consistently, and the sort needs
// a consistent order.
void SortByKey(std::vector<PickedItem>& items) {
    std::ranges::stable_sort(
        items, [](float a, float b) { return std::weak_order(a, b) < 0; }, &PickedItem::Key);
}

/// A camera belongs to its view, which is no selectable, so it stands for itself.
Selectable& GetRoot(Selectable& selectable) {
    DocumentNode* root =
        selectable.FindOutermostAncestor([](DocumentNode& node) { return dynamic_cast<Selectable*>(&node); });
    // The cast holds because the search accepts nothing but a Selectable.
    return root ? static_cast<Selectable&>(*root) : selectable;
}

/// A root that was hit several times keeps its nearest hit.
void ReplaceByRoots(std::vector<PickedItem>& items) {
    // Sorted first, so the first insertion of a root is its nearest hit. Members of one group at
    // 2.0 and 1.5 and a loose item at 1.8 become the group at 1.5, then the item.
    SortByKey(items);
    std::unordered_set<const Selectable*> listed;
    std::vector<PickedItem> roots;
    for (const auto& [item, key] : items) {
        if (Selectable& root = GetRoot(*item); listed.insert(&root).second)
            roots.push_back({&root, key});
    }
    items = std::move(roots);
}

void Toggle(Selectable& selectable) {
    selectable.SetSelected(!selectable.Selected.Get());
}

bool AddIfUnselected(Selectable& selectable) {
    if (selectable.Selected.Get())
        return false;
    Select(selectable, true);
    return true;
}

// Items must not be empty, as the nearest one is taken from the front.
bool ApplyClick(Project& project, Pick& pick) {
    SortByKey(pick.Items);
    Selectable& nearest = *pick.Items.front().Item;
    switch (pick.Mode) {
    case PickModes::Replace:
        // Clicking one of several selected items keeps the others selected.
        if (nearest.Selected.Get())
            return false;
        Clear(project);
        Select(nearest, true);
        return true;
    case PickModes::Only:
        Clear(project);
        nearest.SetSelected(true);
        return true;
    case PickModes::Add:
        // Takes the nearest hit that is not selected yet, so repeated clicks on one spot reach
        // further back.
        for (const PickedItem& hit : pick.Items) {
            if (AddIfUnselected(*hit.Item))
                return true;
        }
        return false;
    case PickModes::Toggle: Toggle(nearest); return true;
    }
    return false;
}

/// The stamps follow the order on the screen, and so does any numbering afterwards.
void SortAcrossScreen(Pick& pick) {
    for (auto& [item, key] : pick.Items) {
        key = 0;
        if (const auto center = Model::Operations::GetCenterOperation::GetCenter(*item)) {
            const Vector3f onScreen = *center * pick.View;
            // The y is negated to put higher items first: heights 5 and 2 give keys -5 and -2. An
            // item without a centre keeps 0.
            key = pick.Order == PickOrders::LeftToRight ? onScreen.x : -onScreen.y;
        }
    }
    SortByKey(pick.Items);
}

bool ApplyRectangle(Project& project, Pick& pick) {
    SortAcrossScreen(pick);
    bool changed = false;
    switch (pick.Mode) {
    case PickModes::Replace:
        Clear(project);
        for (const PickedItem& hit : pick.Items)
            Select(*hit.Item, true);
        return true;
    case PickModes::Add:
        // The call stands on the right of |=, so it still runs once changed is true; a
        // short-circuiting || would stop adding after the first.
        for (const PickedItem& hit : pick.Items)
            changed |= AddIfUnselected(*hit.Item);
        return changed;
    case PickModes::Toggle:
        for (const PickedItem& hit : pick.Items)
            Toggle(*hit.Item);
        return true;
    case PickModes::Only: break;
    }
    return false;
}

} // namespace

bool SelectPicked(Project& project, Pick pick) {
    const WriteGuard guard(project);
    // Comes before the count below, since several hits can shrink to one root, which is then
    // treated as a click.
    if (pick.WholeGroups)
        ReplaceByRoots(pick.Items);

    if (pick.Items.empty()) {
        // Hitting nothing clears the selection in Replace mode and leaves it alone in the others.
        if (pick.Mode != PickModes::Replace)
            return false;
        Clear(project);
        return true;
    }
    return pick.IsSinglePoint || pick.Items.size() == 1 ? ApplyClick(project, pick) : ApplyRectangle(project, pick);
}

} // namespace Model::Base::Selection
