/*
 * Connects a property to its document value, its group and its read-only conditions. CommitEdit
 * stores a value and hands it to the group, while the trigger reports changes of the value to the
 * property on the main thread. The destructor undoes each of these connections, since the other
 * ends hold plain pointers or references to this object.
 */
#include "UI/Support/Properties/ProxiedProperty.h"

#include "Core/Windows/Desktop.h"
#include "Model/Base/Document/DocumentNodePropertiesTrigger.h"

#include <cassert>

namespace UI::Support {

ProxiedProperty::ProxiedProperty(Core::Types::Property& property, const Model::Base::DocumentPropertyBase& edited)
    : m_property(std::make_shared<Core::Types::Property*>(&property)),
      m_document(edited.GetOwner().GetDocument()),
      m_valueTrigger(MakeRef<Model::Base::DocumentNodePropertiesTrigger>(static_cast<DocumentTriggerHandler&>(*this),
                                                                         std::vector{edited.GetId()})) {
    m_valueTrigger->AddNode(edited.GetOwner());
}

ProxiedProperty::~ProxiedProperty() {
    m_valueTrigger->RemoveAllNodes();
    for (const Ref<PropertyReadOnlyCondition>& condition : m_conditions)
        condition->Handlers.Remove(this);
    if (m_group)
        std::erase(m_group->Members, this);
}

void ProxiedProperty::JoinGroup(Group& group) {
    assert(!m_group);
    m_group = &group;
    group.Members.push_back(this);
}

void ProxiedProperty::AddReadOnlyCondition(Ref<PropertyReadOnlyCondition> condition) {
    condition->Handlers.Add(this);
    m_conditions.push_back(std::move(condition));
    // The condition may hold already, so the state is worked out now and not at its first change.
    HandleReadOnlyConditionChanged();
}

void ProxiedProperty::CommitEdit(const std::function<void()>& store) {
    // Held over both steps, so no reader finds this value changed and the group's values still
    // old.
    const Model::Base::WriteGuard guard(m_document);
    store();
    NotifyGroupChanged(Model::Base::WithUndo);
}

void ProxiedProperty::NotifyGroupChanged(bool undoable) {
    if (!m_group)
        return;
    for (ProxiedProperty* member : m_group->Members) {
        // SetFromProxy stores without notifying the group; otherwise the members would call each
        // other without end.
        if (member != this)
            member->SetFromProxy(*this, undoable);
    }
    m_group->IsModified = true;
}

void ProxiedProperty::HandleReadOnlyConditionChanged() {
    // One condition that holds is enough, and the property becomes editable again once none does.
    GetProperty().SetReadOnly(
        std::ranges::any_of(m_conditions, [](const auto& condition) { return condition->IsReadOnly(); }));
}

void ProxiedProperty::Fire(const Model::Base::DocumentTrigger&, bool) {
    // The call may run after the property is destroyed, so it captures a weak pointer and not this
    // object.
    Core::Windows::Desktop::RunOnMainThread([watched = std::weak_ptr(m_property)] {
        if (const auto property = watched.lock())
            (*property)->NotifyValueChanged();
    });
}

} // namespace UI::Support
