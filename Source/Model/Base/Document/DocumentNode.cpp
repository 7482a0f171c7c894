/*
 * Carries the news of a change from a node up to the root of its tree. `NotifyChanged` tells the
 * node's own extensions and handlers, then `OnNodeChanged` climbs from parent to parent and tells
 * the extensions there. `Attach` and `Detach` send their notice along the same path and then walk
 * the structural properties, which form a linked list.
 */
#include "Model/Base/Document/DocumentNode.h"

#include "Model/Base/Document/Document.h"
#include "Model/Base/Document/DocumentNodeExtension.h"
#include "Model/Base/Document/DocumentNodeHandler.h"
#include "Model/Base/Document/DocumentNodeList.h"

namespace Model::Base {

// `m_self` points back at the node with a deleter that does nothing, so letting go of it does not
// delete the node.
DocumentNode::DocumentNode(Document* document, NodeKind kind)
    : m_document(document), m_nodeKind(kind), m_identifier(Uuid::Create()), m_self(this, [](DocumentNode*) {}) {}

DocumentNode::~DocumentNode() {
    m_self.reset();
    m_handlers.ForEach(Handlers::Reach::All, [&](DocumentNodeHandler& handler) { handler.NodeDestroyed(*this); });
    ReleaseExtensions();
    m_triggers.Clear(*this);
}

void DocumentNode::SetIdentifier(const Uuid& identifier) {
    // `Unindex` has to run while the node still has the old identifier, and `Index` once it has
    // the new one.
    if (m_containingList)
        m_containingList->Unindex(*this);
    m_identifier = identifier;
    if (m_containingList)
        m_containingList->Index(*this);
}

void DocumentNode::Attach(DocumentNode* parent, bool fromUndo) {
    m_parent = parent;
    // Set before the notice, which climbs only from an attached node; the parent is set earlier
    // for the same reason.
    const bool wasAttached = m_attached.exchange(true);
    NotifyChanged(AttachmentId, {.FromUndo = fromUndo});
    // A node that moves to another parent in the tree has all its properties attached already. Leaving them alone
    // spares a move the lines of a property walk that would change nothing.
    if (wasAttached)
        return;
    for (auto* property = m_firstStructuralProperty; property; property = property->m_next)
        property->Attach(fromUndo);
}

void DocumentNode::Detach(bool fromUndo) {
    // Sent while the parent and the attached flag still stand, or it would not reach the
    // ancestors. Both are cleared at the very end.
    NotifyChanged(AttachmentId, {.FromUndo = fromUndo});
    m_handlers.ForEach(Handlers::Reach::All,
                       [&](DocumentNodeHandler& handler) { handler.NodeDetached(*this, fromUndo); });
    ReleaseExtensions();
    for (auto* property = m_firstStructuralProperty; property; property = property->m_next)
        property->Detach(fromUndo);
    m_parent = nullptr;
    m_attached = false;
}

void DocumentNode::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // The node's own extensions do not hear of its attachment, but those of its ancestors do, as
    // `OnNodeChanged` makes no such exception.
    if (IsAttached() && id != AttachmentId && !m_extensions.IsEmpty())
        TellExtensions(id, flags);
    if (IsAttached()) {
        if (!m_handlers.IsEmpty())
            TellHandlers(id, flags);
        if (DocumentNode* parent = GetParent())
            parent->OnNodeChanged(*this, id, flags);
    }
    // Comes after the climb, so for a node C in B in A the triggers are raised on A, then B, then
    // C. A detached node raises its own as well.
    m_triggers.Raise(*this, m_nodeKind, id, flags, TriggerList::Origin::Own);
}

// `node` stays the one that changed all the way up. Handlers on the ancestors are not told; they
// hear only of their own node.
void DocumentNode::OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    if (IsAttached()) {
        if (!m_extensions.IsEmpty())
            TellExtensionsOfDescendant(node, id, flags);
        if (DocumentNode* parent = GetParent())
            parent->OnNodeChanged(node, id, flags);
    }
    m_triggers.Raise(*this, node.m_nodeKind, id, flags, TriggerList::Origin::Other);
}

void DocumentNode::TellExtensions(PropertyId id, ChangeFlags flags) {
    m_extensions.ForEach(Extensions::Reach::All,
                         [&](DocumentNodeExtension& extension) { extension.NodeChanged(*this, id, flags.FromUndo); });
}

void DocumentNode::TellExtensionsOfDescendant(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    m_extensions.ForEach(Extensions::Reach::All, [&](DocumentNodeExtension& extension) {
        extension.DescendantChanged(node, id, flags.FromUndo);
    });
}

void DocumentNode::TellHandlers(PropertyId id, ChangeFlags flags) {
    // The owner of a detached reference may be half read or half destroyed, which only the writer can know.
    const bool isLive = m_document && !m_document->IsWritingThread();
    // A thread that does not hold the write lock reaches only the open handlers. The writer
    // reaches all, and so does a node without a document.
    m_handlers.ForEach(isLive ? Handlers::Reach::Open : Handlers::Reach::All,
                       [&](DocumentNodeHandler& handler) { handler.NodeChanged(*this, id, flags); });
}

// The news ends here: it raises this node's triggers but goes to no extension, handler or parent.
void DocumentNode::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    m_triggers.Raise(*this, node.m_nodeKind, id, flags, TriggerList::Origin::Other);
}

void DocumentNode::AddExtension(DocumentNodeExtension& extension) {
    // Keeps an extension that is added twice from being listed, and told, twice.
    RemoveExtension(extension);
    m_extensions.Add(extension);
}

void DocumentNode::RemoveExtension(DocumentNodeExtension& extension) {
    m_extensions.TakeFirst([&](const DocumentNodeExtension& candidate) { return &candidate == &extension; });
}

DocumentNodeExtension* DocumentNode::FindExtension(std::uint32_t kind) const {
    return m_extensions.Find(
        [&](const DocumentNodeExtension& extension) { return extension.GetExtensionKind() == kind; });
}

void DocumentNode::ReleaseExtensions() {
    // Each extension leaves the list before it is told, and the search starts afresh each time, so
    // `Released` may add or remove others. One that is added meanwhile is released too.
    while (auto* extension = m_extensions.TakeFirst([](const DocumentNodeExtension&) { return true; }))
        extension->Released(*this);
}

// Searches depth first through the structural properties in their linked order and stops at the
// first match.
DocumentNode* DocumentNode::FindNode(const Uuid& identifier) {
    if (m_identifier == identifier)
        return this;
    for (auto* property = m_firstStructuralProperty; property; property = property->m_next) {
        if (DocumentNode* found = property->FindNode(identifier))
            return found;
    }
    return nullptr;
}

} // namespace Model::Base
