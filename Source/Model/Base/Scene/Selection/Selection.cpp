/*
 * Implements the walks that count, set and copy the selection flags, and the two functions that
 * clear it or select one node with its contents.
 */
#include "Model/Base/Scene/Selection/Selection.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base::Selection {

bool ExistsVisitor::Enter(Selectable& selectable) {
    if (selectable.Selected.Get()) {
        ++SelectedCount;
        if (m_depth == 0)
            ++SelectedRootCount;
    }
    // Raised after the test and lowered in Leave, so only nodes outside any other are counted as
    // roots.
    ++m_depth;
    return true;
}

bool SetVisitor::Enter(Selectable& selectable) {
    selectable.SetSelected(m_selected && (m_includeAll || !selectable.IsAuxiliary()));
    return true;
}

bool CopyToHighlightVisitor::Enter(Selectable& selectable) {
    selectable.Highlighted.Set(selectable.Selected.Get(), WithoutUndo);
    return true;
}

void Clear(Project& project) {
    const WriteGuard guard(project);
    SetVisitor visitor(false, true);
    project.Accept(visitor);
}

void Select(Selectable& selectable, bool selected) {
    const WriteGuard guard(selectable.GetDocument());
    SetVisitor visitor(selected, true);
    // The walk starts at the node itself, so the rest of the project keeps its selection.
    selectable.Walk(visitor);
}

} // namespace Model::Base::Selection
