#pragma once

#include "Core/Windows/Properties/Property.h"
#include "Model/Base/Document/DocumentPropertyBase.h"
#include "Model/Base/Document/DocumentTrigger.h"
#include "UI/Support/Properties/PropertyReadOnlyCondition.h"

#include <functional>
#include <vector>

namespace UI::Support {

/// The second base of a property whose value lives in the document. It tells the property's handlers of every change of
/// that value, wherever it was made. It belongs to the main thread.
class ProxiedProperty : private PropertyReadOnlyConditionHandler, private Model::Base::DocumentTriggerHandler {
public:
    /// Properties of one class that take on each other's edits.
    struct Group {
        std::vector<ProxiedProperty*> Members;
        bool IsModified = false;
    };

    virtual ~ProxiedProperty();

    Core::Types::Property& GetProperty() const { return **m_property; }

    /// `other` is of the same class.
    virtual void SetFromProxy(const ProxiedProperty& other, bool undoable) = 0;
    virtual bool HasSameValue(const ProxiedProperty& other) const = 0;

    /// The group outlives its members.
    void JoinGroup(Group& group);
    void AddReadOnlyCondition(Ref<PropertyReadOnlyCondition> condition);

protected:
    ProxiedProperty(Core::Types::Property& property, const Model::Base::DocumentPropertyBase& edited);

    Model::Base::Document* GetDocument() const { return m_document; }

    /// Runs `store` and passes the new value on to the group, all as one edit or as a part of the open one.
    void CommitEdit(const std::function<void()>& store);

private:
    void NotifyGroupChanged(bool undoable);
    void HandleReadOnlyConditionChanged() final;
    void Fire(const Model::Base::DocumentTrigger& trigger, bool fromUndo) final;

    /// Shared so that a call on its way to the main thread can tell that the property has gone.
    const std::shared_ptr<Core::Types::Property*> m_property;
    Model::Base::Document* const m_document;
    Ref<Model::Base::DocumentTrigger> m_valueTrigger;
    Group* m_group = nullptr;
    std::vector<Ref<PropertyReadOnlyCondition>> m_conditions;
};

} // namespace UI::Support
