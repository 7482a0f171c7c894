/*
 * Walks the project to count highlighted nodes or to set their flag. The queries start a fresh
 * GetVisitor for each call, so no count outlives a walk.
 */
#include "Model/Base/Scene/Selection/Highlight.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base::Highlight {

bool GetVisitor::Enter(Selectable& selectable) {
    if (selectable.Highlighted.Get()) {
        const Object* object = selectable.AsObject();
        ++HighlightedCount;
        // The depth is raised only after this test, so a node at the top of the walk is seen at 0.
        if (m_depth == 0)
            ++HighlightedRootCount;
        if (!object || object->GetObjectKind() != ObjectKinds::Annotation)
            ++ItemCount;
        if (selectable.GetNodeKind() == Object::CarrierKind)
            ++MotionFixtureCount;
    }
    ++m_depth;
    return true;
}

bool SetVisitor::Enter(Selectable& selectable) {
    selectable.Highlighted.Set(m_highlighted, WithoutUndo);
    return true;
}

bool IsAnyHighlighted(const Project& project) {
    GetVisitor visitor;
    project.Accept(visitor);
    return visitor.HighlightedCount > 0;
}

bool IsMultipleHighlighted(const Project& project) {
    GetVisitor visitor;
    project.Accept(visitor);
    // ItemCount ignores depth, so a highlighted node and a highlighted one inside it make two.
    // Highlighted annotations do not count.
    return visitor.ItemCount > 1;
}

void Clear(Project& project) {
    const WriteGuard guard(project);
    SetVisitor visitor(false);
    project.Accept(visitor);
}

} // namespace Model::Base::Highlight
