/*
 * Sets the Marked flag in one walk and uses it up in another, where SelectMarked serves as the
 * function of an AllVisitor.
 */
#include "Model/Base/Scene/Selection/Marking.h"

#include "Model/Base/Scene/Objects/Selectable.h"

namespace Model::Base::Marking {

bool SetVisitor::Enter(Selectable& selectable) {
    selectable.Marked.Set(m_marked && (m_includeAll || !selectable.IsAuxiliary()), WithoutUndo);
    return true;
}

bool AllVisitor::Enter(Selectable& selectable) {
    m_function(selectable);
    return true;
}

void SelectMarked(Selectable& selectable) {
    // Unmarked nodes are deselected, so the walk replaces the selection.
    selectable.SetSelected(selectable.Marked.Get());
    selectable.Marked.Set(false, WithoutUndo);
}

} // namespace Model::Base::Marking
