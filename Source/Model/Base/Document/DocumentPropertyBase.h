#pragma once

#include "Model/Base/Document/Document.h"

namespace Model::Base {

/// What every property knows: its node and its id. Setters take the write lock themselves; getters take no lock.
class DocumentPropertyBase {
public:
    DocumentPropertyBase(const DocumentPropertyBase&) = delete;
    DocumentPropertyBase& operator=(const DocumentPropertyBase&) = delete;

    DocumentNode& GetOwner() const { return m_owner; }
    PropertyId GetId() const { return m_id; }

protected:
    /// A step that changes a property. It does nothing once the property's node has been deleted without undo.
    class PropertyStep : public DocumentUndo::Step {
    public:
        explicit PropertyStep(const DocumentPropertyBase& property) : m_owner(property.m_owner.GetWeakPointer()) {}

        void Undo() final {
            if (!m_owner.expired())
                Swap();
        }
        void Redo() final { Undo(); }

    private:
        /// Exchanges the state that the step holds with the property's.
        virtual void Swap() = 0;

        std::weak_ptr<DocumentNode> m_owner;
    };

    DocumentPropertyBase(DocumentNode& owner, PropertyId id) : m_owner(owner), m_id(id) {}
    ~DocumentPropertyBase() = default;

    Document* GetDocument() const { return m_owner.GetDocument(); }

    /// Where a change is to be recorded, if anywhere.
    DocumentUndo* GetRecorder(bool undoable) const {
        return undoable && GetDocument() ? &GetDocument()->GetUndo() : nullptr;
    }

    void Notify(ChangeFlags flags) const { m_owner.NotifyChanged(m_id, flags); }

private:
    DocumentNode& m_owner;
    PropertyId m_id;
};

} // namespace Model::Base
