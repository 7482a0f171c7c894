#pragma once

#include "Model/Base/Document/DocumentStructuralPropertyBase.h"

#include <memory>

namespace Model::Base {

/// All of `DocumentNodeProperty` that does not depend on the child's class.
class DocumentNodePropertyBase : public DocumentStructuralPropertyBase {
public:
    bool IsSet() const { return m_child != nullptr; }
    explicit operator bool() const { return IsSet(); }

    /// Takes the child out. It lives on in the undo step, or is deleted when there is none.
    void Clear(bool undoable) { SetNode(nullptr, undoable); }

protected:
    DocumentNodePropertyBase(DocumentNode& owner, PropertyId id, std::unique_ptr<DocumentNode> child = nullptr);
    ~DocumentNodePropertyBase();

    DocumentNode* GetNode() const { return m_child.get(); }
    void SetNode(std::unique_ptr<DocumentNode> child, bool undoable);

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

    /// The old child lives on in the undo step, or is deleted when there is none.
    void Set(std::unique_ptr<T> child, bool undoable) { SetNode(std::move(child), undoable); }
};

} // namespace Model::Base
