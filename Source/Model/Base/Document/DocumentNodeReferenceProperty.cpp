/*
 * Keeps a non-owning pointer to a node together with a registration in that node's handler list,
 * and PointAt replaces both. Edits pass through SetNode, which takes the write guard, records the
 * old target and notifies. The target calls back through the handler methods: its changes go on to
 * the owner, and its detachment or destruction clears the reference. The registration is open
 * while the property is attached.
 */
#include "Model/Base/Document/DocumentNodeReferenceProperty.h"

namespace Model::Base {

class DocumentNodeReferenceBase::UndoStep final : public PropertyStep {
public:
    explicit UndoStep(DocumentNodeReferenceBase& property)
        : PropertyStep(property), m_property(property), m_other(CurrentTarget()) {}

private:
    std::weak_ptr<DocumentNode> CurrentTarget() const {
        return m_property.IsSet() ? m_property.GetNode()->GetWeakPointer() : std::weak_ptr<DocumentNode>();
    }

    void Swap() override {
        // The current target is saved before PointAt replaces it, so the next replay goes the
        // other way. A target destroyed meanwhile locks to null, which empties the reference.
        m_property.PointAt(std::exchange(m_other, CurrentTarget()).lock().get());
        m_property.Notify({.FromUndo = true});
    }

    DocumentNodeReferenceBase& m_property;
    std::weak_ptr<DocumentNode> m_other;
};

DocumentNodeReferenceBase::DocumentNodeReferenceBase(DocumentNode& owner, PropertyId id, DocumentNode* target)
    : DocumentStructuralPropertyBase(owner, id) {
    PointAt(target);
}

DocumentNodeReferenceBase::~DocumentNodeReferenceBase() {
    PointAt(nullptr);
}

Uuid DocumentNodeReferenceBase::GetTargetIdentifier() const {
    return IsSet() ? GetNode()->GetIdentifier() : Uuid();
}

void DocumentNodeReferenceBase::SetNode(DocumentNode* target, bool undoable) {
    const WriteGuard guard(GetDocument());
    if (guard.IsRefused())
        return;
    DocumentUndo* recorder = GetRecorder(undoable);
    // The step reads the old target in its constructor, so it must be made before PointAt.
    if (recorder)
        recorder->Add(std::make_unique<UndoStep>(*this));
    PointAt(target);
    Notify({.Undoable = recorder != nullptr});
}

// For a null target the old registration value stays behind, unused because IsSet is then false.
void DocumentNodeReferenceBase::PointAt(DocumentNode* target) {
    // Registering first keeps the old target when there is no memory for the new registration.
    const auto registration = target ? target->m_handlers.Add(*this, IsAttached()) : m_registration;
    if (IsSet())
        GetNode()->m_handlers.Remove(m_registration);
    m_target = target;
    m_registration = registration;
}

void DocumentNodeReferenceBase::OnAttached(bool /*fromUndo*/) {
    if (IsSet())
        GetNode()->m_handlers.SetOpen(m_registration, true);
}

void DocumentNodeReferenceBase::OnDetached(bool /*fromUndo*/) {
    if (IsSet())
        GetNode()->m_handlers.SetOpen(m_registration, false);
}

void DocumentNodeReferenceBase::NodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    GetOwner().OnReferencedNodeChanged(node, id, flags);
}

// A detached reference keeps its target. An attached one asks for undo only when the detachment
// was not flagged as coming from undo.
void DocumentNodeReferenceBase::NodeDetached(DocumentNode& /*node*/, bool fromUndo) {
    if (IsAttached())
        SetNode(nullptr, !fromUndo);
}

void DocumentNodeReferenceBase::NodeDestroyed(DocumentNode& /*node*/) {
    // A detached owner is not told: it may be the very node whose destructor is deleting the target.
    if (IsAttached())
        SetNode(nullptr, WithoutUndo);
    else
        PointAt(nullptr);
}

} // namespace Model::Base
