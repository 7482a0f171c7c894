#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"
#include "Model/Base/Project/ProjectVisitor.h"

#include <vector>

namespace Model::Base {
class Project;
}

/// Selecting, and the commands that edit what is selected. Each function that changes something takes the write lock
/// and is one edit, or part of the open one. The selection itself is never undone.
namespace Model::Base::Selection {

/// Counts the selected nodes.
class ExistsVisitor final : public ProjectVisitor {
public:
    ExistsVisitor() : ProjectVisitor(FilterModes::All, Scopes::ObjectsAndViews) {}

    int SelectedCount = 0;
    int SelectedRootCount = 0; ///< Those that are in no group and belong to no other object.

    bool Enter(Selectable& selectable) override;
    void Leave(Selectable&) override { --m_depth; }

private:
    int m_depth = 0;
};

/// Selects or deselects every node. Without `includeAll` it deselects cameras, smoke and report items in any case.
class SetVisitor final : public ProjectVisitor {
public:
    SetVisitor(bool selected, bool includeAll)
        : ProjectVisitor(FilterModes::All, Scopes::ObjectsAndViews), m_selected(selected), m_includeAll(includeAll) {}

    bool Enter(Selectable& selectable) override;

private:
    bool m_selected;
    bool m_includeAll;
};

/// Highlights exactly the selected nodes.
class CopyToHighlightVisitor final : public ProjectVisitor {
public:
    CopyToHighlightVisitor() : ProjectVisitor(FilterModes::All, Scopes::ObjectsAndViews) {}

    bool Enter(Selectable& selectable) override;
};

void Clear(Project& project);

/// Selects or deselects a node with all that it holds.
void Select(Selectable& selectable, bool selected);

enum class PickModes : std::int32_t {
    Replace = 0,
    Only = 1, ///< Replaces the selection by the node alone, without what it holds.
    Add = 2,
    Toggle = 3,
};

/// The order in which a rectangle selects.
enum class PickOrders : std::int32_t { TopToBottom = 0, LeftToRight = 1 };

struct PickedItem {
    Selectable* Item = nullptr;
    float Key = 0; ///< A click prefers the lowest.
};

struct Pick {
    std::vector<PickedItem> Items{};
    Matrix4f View{}; ///< From the world to the screen, y up.
    PickModes Mode = PickModes::Replace;
    PickOrders Order = PickOrders::LeftToRight;
    bool IsSinglePoint = false; ///< A click and not a rectangle.
    bool WholeGroups = false;   ///< An item stands for the outermost node that holds it.
};

/// Applies a click or a rectangle, and returns whether that may have changed the selection. Repeated clicks that add
/// work their way through a stack of hits.
bool SelectPicked(Project& project, Pick pick);

/// Moves the selected root items into a new group, which becomes the selection.
void GroupSelected(Project& project);

/// Moves the members of the selected root groups to the end of the root list, and removes those groups.
void UngroupSelected(Project& project);

void DeleteSelected(Project& project);

/// Adds `count` copies of each selected root item and selects them in its place. Copy k is turned about `pivot` by k
/// times `angles`, in degrees, and then moved by k times `offset`.
void CloneSelected(Project& project, const Vector3f& offset, const Vector3f& angles, const Vector3f& pivot, int count);

/// Numbers the selected objects in the order in which they were selected, by the project's settings, and moves the
/// start on.
void AssignSequentialUnits(Project& project);

/// The same for the circuits of the selected fixtures.
void AssignSequentialCircuits(Project& project);

} // namespace Model::Base::Selection
