/*
 * Shows, compares and stores a patch address as text. Reads take the project's read lock, and a
 * typed text is first resolved against the project and only then stored through CommitEdit. The
 * base class watches the address's Channel to learn of changes.
 */
#include "UI/Support/Properties/UniversePatchUIProperty.h"

#include "Model/Base/Project/Project.h"

namespace UI::Support {

UniversePatchUIProperty::UniversePatchUIProperty(const String& name, const Model::Base::Project& project,
                                                 Model::Base::UniversePatchProperty& edited,
                                                 Core::Types::PropertyHandler* handler)
    : EditBoxProperty(name, handler), ProxiedProperty(*this, edited.Channel), m_project(project), m_edited(edited) {}

Model::Base::PatchAddress UniversePatchUIProperty::GetValue() const {
    const Model::Base::ReadGuard guard(m_project);
    return m_edited.Get();
}

String UniversePatchUIProperty::GetText() const {
    const Model::Base::ReadGuard guard(m_project);
    return m_edited.GetAddressText();
}

int UniversePatchUIProperty::Compare(const Property& other) const {
    // Natural order puts a 2 before a 10 within the text, where a plain comparison would not.
    return String::CompareNatural(GetText(), static_cast<const UniversePatchUIProperty&>(other).GetText());
}

void UniversePatchUIProperty::SetFromProxy(const ProxiedProperty& other, bool undoable) {
    m_edited.Set(static_cast<const UniversePatchUIProperty&>(other).GetValue(), undoable);
}

bool UniversePatchUIProperty::HasSameValue(const ProxiedProperty& other) const {
    return GetValue() == static_cast<const UniversePatchUIProperty&>(other).GetValue();
}

bool UniversePatchUIProperty::Commit(const String& text) {
    // The read lock ends with the lambda, before CommitEdit takes the write lock, so this method
    // does not ask for the second while holding the first.
    const std::optional<Model::Base::PatchAddress> address = [&] {
        const Model::Base::ReadGuard guard(m_project);
        return Model::Base::UniversePatchProperty::ParseAddressText(text, m_project);
    }();
    if (address)
        CommitEdit([&] { m_edited.Set(*address, Model::Base::WithUndo); });
    // A refused text leaves the document as it was and makes no undo step.
    return address.has_value();
}

} // namespace UI::Support
