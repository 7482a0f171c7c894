/*
 * Joins an edit box property to a document value of type T. A typed text passes from Commit
 * through Parse to SetValue within one CommitEdit, so the group takes the result over under the
 * same write lock. An edit made in another group member arrives through SetFromProxy and needs no
 * parsing.
 */
#pragma once

#include "Core/Windows/Properties/EditBoxProperty.h"
#include "Model/Base/Document/DocumentProperty.h"
#include "UI/Support/Properties/ProxiedProperty.h"

namespace UI::Support {

/// A document value that is typed in. It must not outlive that value's node.
template <typename T>
class EditBoxUIProperty : public Core::Types::EditBoxProperty, public ProxiedProperty {
public:
    T GetValue() const {
        const Model::Base::ReadGuard guard(GetDocument());
        return m_edited.Get();
    }

    int Compare(const Property& other) const final {
        return CompareWith(static_cast<const EditBoxUIProperty&>(other).GetValue());
    }

    void SetFromProxy(const ProxiedProperty& other, bool undoable) final {
        // Goes through the virtual SetValue, so this property's own limits hold for a value from
        // another: with limits 0 to 10, a 25 arrives as 10.
        SetValue(static_cast<const EditBoxUIProperty&>(other).GetValue(), undoable);
    }
    // A subclass that compares with a tolerance thereby counts close values as the same.
    bool HasSameValue(const ProxiedProperty& other) const final { return Compare(other.GetProperty()) == 0; }

protected:
    EditBoxUIProperty(const String& name, Model::Base::DocumentProperty<T>& edited,
                      Core::Types::PropertyHandler* handler, bool readOnly = false)
        : EditBoxProperty(name, handler, readOnly), ProxiedProperty(*this, edited), m_edited(edited) {}

    virtual void SetValue(const T& value, bool undoable) { m_edited.Set(value, undoable); }
    virtual T Parse(const String& text) const = 0;
    virtual int CompareWith(const T& other) const = 0;

private:
    bool Commit(const String& text) final {
        CommitEdit([&] { SetValue(Parse(text), Model::Base::WithUndo); });
        return true;
    }

    Model::Base::DocumentProperty<T>& m_edited;
};

} // namespace UI::Support
