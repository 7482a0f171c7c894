#pragma once

#include "Core/IO/BlockTree.h"
#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Model/Base/Document/DocumentNodeHandler.h"
#include "Model/Base/Document/DocumentStructuralPropertyBase.h"

#include <atomic>

namespace Model::Base {

template <typename T>
class DocumentNodeList;

/// All of `DocumentNodeReferenceProperty` that does not depend on the target's class.
class DocumentNodeReferenceBase : public DocumentStructuralPropertyBase, private DocumentNodeHandler {
public:
    bool IsSet() const { return GetNode() != nullptr; }
    explicit operator bool() const { return IsSet(); }

    /// Nil without a target. It is the stored form of a reference.
    Uuid GetTargetIdentifier() const;

    void Save(StreamWriter& writer) const { writer.Write(GetTargetIdentifier()); }
    void Save(StreamingContext& context, BlockTree& element, const String& key) const {
        element.Put(context, key, GetTargetIdentifier());
    }

protected:
    DocumentNodeReferenceBase(DocumentNode& owner, PropertyId id, DocumentNode* target = nullptr);
    ~DocumentNodeReferenceBase();

    DocumentNode* GetNode() const { return m_target; }
    void SetNode(DocumentNode* target, bool undoable);

private:
    class UndoStep;

    void PointAt(DocumentNode* target);

    void OnAttached(bool fromUndo) override;
    void OnDetached(bool fromUndo) override;

    void NodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;
    void NodeDetached(DocumentNode& node, bool fromUndo) override;
    void NodeDestroyed(DocumentNode& node) override;

    std::atomic<DocumentNode*> m_target = nullptr;
    ObserverList<DocumentNodeHandler>::Registration m_registration;
};

/// Points to a node that lives elsewhere in the tree, or to none. The target's changes reach the owner's
/// `OnReferencedNodeChanged`, and its removal clears the reference in the same edit. `T` may be incomplete where the
/// property is declared.
///
/// Live threads call the owner only while the reference is attached. Detaching it and changing its target wait for such
/// a call, so they must not be done under a lock that the owner's `OnReferencedNodeChanged` takes.
template <typename T>
class DocumentNodeReferenceProperty final : public DocumentNodeReferenceBase {
public:
    DocumentNodeReferenceProperty(DocumentNode& owner, PropertyId id) : DocumentNodeReferenceBase(owner, id) {}
    DocumentNodeReferenceProperty(DocumentNode& owner, PropertyId id, T* target)
        : DocumentNodeReferenceBase(owner, id, target) {}

    T* Get() const { return static_cast<T*>(GetNode()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Set(T* target, bool undoable) { SetNode(target, undoable); }

    /// Both read an identifier and look it up among `candidates`, which may be null. One that is missing, nil or
    /// unknown changes nothing.
    void Load(StreamReader& reader, const DocumentNodeList<T>* candidates) { Resolve(reader.ReadUuid(), candidates); }
    void Load(StreamingContext& context, const BlockTree& element, const String& key,
              const DocumentNodeList<T>* candidates) {
        if (Uuid identifier; element.Get(context, key, identifier))
            Resolve(identifier, candidates);
    }

private:
    void Resolve(const Uuid& identifier, const DocumentNodeList<T>* candidates) {
        if (T* target = candidates && !identifier.IsNil() ? candidates->FindByIdentifier(identifier) : nullptr)
            Set(target, WithoutUndo);
    }
};

} // namespace Model::Base
