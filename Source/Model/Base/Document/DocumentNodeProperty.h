#pragma once

#include "Model/Base/Document/DocumentStructuralPropertyBase.h"

#include <memory>

namespace Model::Base {

/// All of `DocumentNodeProperty` that does not depend on the child's class.
class DocumentNodePropertyBase : public DocumentStructuralPropertyBase {
public:
    bool IsSet() const { return m_child != nullptr; }
    explicit operator bool() const { return IsSet(); }

    /// Takes the child out. It lives on in the undo step, or is deleted when there is none. False, with the child left
    /// in place, when the lock refuses the write.
    bool Clear(bool undoable) {
        std::unique_ptr<DocumentNode> none;
        return SetNode(none, undoable);
    }

protected:
    DocumentNodePropertyBase(DocumentNode& owner, PropertyId id, std::unique_ptr<DocumentNode> child = nullptr);
    ~DocumentNodePropertyBase();

    DocumentNode* GetNode() const { return m_child.get(); }
    /// Takes the child from `child` and returns true, or leaves both the property and `child` as they were and returns
    /// false when the lock refuses the write.
    bool SetNode(std::unique_ptr<DocumentNode>& child, bool undoable);

private:
    class UndoStep;

    void OnAttached(bool fromUndo) override;
    void OnDetached(bool fromUndo) override;
    DocumentNode* FindNode(const Uuid& identifier) const override;

    std::unique_ptr<DocumentNode> m_child;
};

/// One child node, or none, that the owner owns. `T` may be incomplete where the property is declared.
template <typename T>
class DocumentNodeProperty final : public DocumentNodePropertyBase {
public:
    DocumentNodeProperty(DocumentNode& owner, PropertyId id) : DocumentNodePropertyBase(owner, id) {}
    DocumentNodeProperty(DocumentNode& owner, PropertyId id, std::unique_ptr<T> child)
        : DocumentNodePropertyBase(owner, id, std::move(child)) {}

    T* Get() const { return static_cast<T*>(GetNode()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    /// The old child lives on in the undo step, or is deleted when there is none. When the lock refuses the write (see
    /// `Document`) the property is left as it was and the new child stays in `child`, with the caller: then it is
    /// false.
    bool Set(std::unique_ptr<T>&& child, bool undoable) {
        std::unique_ptr<DocumentNode> offered = std::move(child);
        if (SetNode(offered, undoable))
            return true;
        child.reset(static_cast<T*>(offered.release()));
        return false;
    }
};

} // namespace Model::Base
