#pragma once

#include "Model/Base/Document/DocumentPropertyBase.h"

#include <utility>

namespace Model::Base {

/// A property that holds or points to nodes, and so is attached and detached with its owner. It must be a member of its
/// owner, as it stays in the owner's chain for good.
class DocumentStructuralPropertyBase : public DocumentPropertyBase {
public:
    bool IsAttached() const { return m_attached; }

protected:
    DocumentStructuralPropertyBase(DocumentNode& owner, PropertyId id) : DocumentPropertyBase(owner, id) {
        *owner.m_endOfStructuralProperties = this;
        owner.m_endOfStructuralProperties = &m_next;
    }
    ~DocumentStructuralPropertyBase() = default;

private:
    friend class DocumentNode;

    virtual void OnAttached(bool fromUndo) = 0;
    virtual void OnDetached(bool fromUndo) = 0;
    virtual DocumentNode* FindNode(const Uuid& /*identifier*/) const { return nullptr; }

    void Attach(bool fromUndo) {
        if (!std::exchange(m_attached, true))
            OnAttached(fromUndo);
    }

    void Detach(bool fromUndo) {
        if (std::exchange(m_attached, false))
            OnDetached(fromUndo);
    }

    DocumentStructuralPropertyBase* m_next = nullptr;
    bool m_attached = false;
};

} // namespace Model::Base
