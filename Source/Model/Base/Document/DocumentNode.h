#pragma once

#include "Core/Vocabulary.h"
#include "Model/Base/Document/Change.h"
#include "Model/Base/Document/ObserverList.h"
#include "Model/Base/Document/TriggerList.h"

#include <atomic>
#include <memory>

namespace Model::Base {

class Document;
class DocumentNodeExtension;
class DocumentNodeHandler;
class DocumentNodeListBase;
class DocumentStructuralPropertyBase;

/// A piece of the model. Nodes form a tree below their document, and every change travels from its node to the root.
///
/// Node data change under the document write lock. The three change operations also run on live threads, which hold no
/// document lock and must not wait for it.
class DocumentNode {
public:
    /// Announced when the node has been attached, and just before it is detached. Its triggers always fire at once.
    static constexpr PropertyId AttachmentId = 1;

    /// An owner detaches a node before it deletes it.
    virtual ~DocumentNode();

    DocumentNode(const DocumentNode&) = delete;
    DocumentNode& operator=(const DocumentNode&) = delete;

    /// The document that the node was made for. A node without one has neither a lock nor undo.
    Document* GetDocument() const { return m_document; }
    NodeKind GetNodeKind() const { return m_nodeKind; }
    DocumentNode* GetParent() const { return m_parent; }
    bool IsAttached() const { return m_attached; }

    const Uuid& GetIdentifier() const { return m_identifier; }
    void SetIdentifier(const Uuid& identifier);

    /// A pointer that expires with the node. It cannot keep the node alive, so use it under the document lock.
    std::weak_ptr<DocumentNode> GetWeakPointer() const { return m_self; }

    /// Puts the node and all that it owns into the tree. A node that moves to another parent is attached again.
    virtual void Attach(DocumentNode* parent, bool fromUndo);
    virtual void Detach(bool fromUndo);

    /// Announces a change of this node to its extensions, the nodes that refer to it, its ancestors and its triggers.
    /// An override reacts to its own properties and calls this one, as do those of the next two.
    virtual void NotifyChanged(PropertyId id, ChangeFlags flags);

    /// A descendant changed.
    virtual void OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags);

    /// A node that one of this node's references points to changed.
    virtual void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags);

    /// Makes `extension` the node's last one. Any lock will do.
    void AddExtension(DocumentNodeExtension& extension);

    /// Takes `extension` off without telling it, and waits for a call to it that runs on another thread.
    void RemoveExtension(DocumentNodeExtension& extension);
    DocumentNodeExtension* FindExtension(std::uint32_t kind) const;

    /// This node, or else the first one that it owns at any depth, with the identifier.
    DocumentNode* FindNode(const Uuid& identifier);

    template <typename Predicate>
    DocumentNode* FindOutermostAncestor(Predicate matches) const {
        DocumentNode* outermost = nullptr;
        for (DocumentNode* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
            if (matches(*ancestor))
                outermost = ancestor;
        }
        return outermost;
    }

protected:
    DocumentNode(Document* document, NodeKind kind);

    /// Whether a node in the tree refers to this one.
    bool HasAttachedReferrers() const { return m_handlers.HasOpen(); }

    /// Drops every extension and tells it so.
    void ReleaseExtensions();

private:
    friend class DocumentNodeListBase;
    friend class DocumentNodeReferenceBase;
    friend class DocumentStructuralPropertyBase;
    friend class DocumentTrigger;

    using Handlers = ObserverList<DocumentNodeHandler>;
    using Extensions = ObserverList<DocumentNodeExtension>;

    // The walks of lists that are not empty. A change climbs through many nodes whose lists are, and a climb that
    // leaves the walks out of line sets up no frame for them.
    [[gnu::noinline]] void TellExtensions(PropertyId id, ChangeFlags flags);
    [[gnu::noinline]] void TellExtensionsOfDescendant(DocumentNode& node, PropertyId id, ChangeFlags flags);
    [[gnu::noinline]] void TellHandlers(PropertyId id, ChangeFlags flags);

    // A walk over thousands of nodes is bound by the cache lines that it brings in. So what every change notification
    // reads (the three lists' emptiness included) comes first, and what attaching and detaching read comes next.
    Document* const m_document;
    std::atomic<DocumentNode*> m_parent = nullptr;
    const NodeKind m_nodeKind;
    std::atomic<bool> m_attached = false;
    TriggerList m_triggers;
    Extensions m_extensions;
    DocumentNodeListBase* m_containingList = nullptr;
    DocumentStructuralPropertyBase* m_firstStructuralProperty = nullptr;
    DocumentStructuralPropertyBase** m_endOfStructuralProperties = &m_firstStructuralProperty;
    Handlers m_handlers;
    Uuid m_identifier;
    std::shared_ptr<DocumentNode> m_self; ///< Owns nothing.
};

} // namespace Model::Base
