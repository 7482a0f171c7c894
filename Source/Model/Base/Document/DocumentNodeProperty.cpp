/*
 * Holds the one child that a node owns and makes replacing it undoable. SetNode detaches the old
 * child, swaps in the new one, attaches it and notifies; a replayed step goes through the same
 * sequence. The child that is out belongs to the undo step, or is deleted when nothing records.
 */
#include "Model/Base/Document/DocumentNodeProperty.h"

namespace Model::Base {

// One swap serves both directions: after B replaces A the step owns A, an undo puts A back and
// keeps B, and a redo exchanges them again.
class DocumentNodePropertyBase::UndoStep final : public PropertyStep {
public:
    UndoStep(DocumentNodePropertyBase& property, std::unique_ptr<DocumentNode> other)
        : PropertyStep(property), m_property(property), m_other(std::move(other)) {}

private:
    void Swap() override {
        if (m_property.IsAttached())
            m_property.OnDetached(true);
        m_property.m_child.swap(m_other);
        if (m_property.IsAttached())
            m_property.OnAttached(true);
        m_property.Notify({.FromUndo = true});
    }

    DocumentNodePropertyBase& m_property;
    std::unique_ptr<DocumentNode> m_other;
};

DocumentNodePropertyBase::DocumentNodePropertyBase(DocumentNode& owner, PropertyId id,
                                                   std::unique_ptr<DocumentNode> child)
    : DocumentStructuralPropertyBase(owner, id), m_child(std::move(child)) {}

DocumentNodePropertyBase::~DocumentNodePropertyBase() {
    // Passing true keeps attached references to the child from recording their clearing.
    if (IsAttached() && m_child)
        m_child->Detach(true);
}

bool DocumentNodePropertyBase::SetNode(std::unique_ptr<DocumentNode>& child, bool undoable) {
    const WriteGuard guard(GetDocument());
    if (guard.IsRefused())
        return false;
    DocumentUndo* recorder = GetRecorder(undoable);
    if (IsAttached())
        OnDetached(!recorder);
    m_child.swap(child);
    // Detaching may have recorded the clearing of references to the old child. This step has to
    // follow those, so that an undo restores the child before them.
    if (recorder)
        recorder->Add(std::make_unique<UndoStep>(*this, std::move(child)));
    else
        child.reset();
    if (IsAttached())
        OnAttached(undoable);
    Notify({.Undoable = recorder != nullptr});
    return true;
}

void DocumentNodePropertyBase::OnAttached(bool fromUndo) {
    if (m_child)
        m_child->Attach(&GetOwner(), fromUndo);
}

void DocumentNodePropertyBase::OnDetached(bool fromUndo) {
    if (m_child)
        m_child->Detach(fromUndo);
}

DocumentNode* DocumentNodePropertyBase::FindNode(const Uuid& identifier) const {
    return m_child ? m_child->FindNode(identifier) : nullptr;
}

} // namespace Model::Base
