/*
 * Stores a line of text and saves it as a registry string. Edits notify the handlers and loads do
 * not; saving and comparing read through the virtual `GetValue`.
 */
#include "Core/Windows/Properties/StringProperty.h"

#include "Core/RegistryStore.h"

namespace Core::Types {

void StringProperty::SetValue(const String& text, bool silent) {
    // Assigned before the notification, so that handlers read the new text. Equal text is
    // announced too.
    m_text = text;
    if (!silent)
        NotifyValueChanged();
}

bool StringProperty::SaveToRegistry(const RegistryStore& store, const String& name) const {
    return store.SetString(name, GetValue());
}

bool StringProperty::LoadFromRegistry(const RegistryStore& store, const String& name) {
    const std::optional<String> text = store.GetString(name);
    // An empty string that is present still counts as loaded; only a missing one leaves the old
    // text.
    if (text)
        SetValue(*text, true);
    return text.has_value();
}

int StringProperty::Compare(const Property& other) const {
    return GetValue().Compare(static_cast<const StringProperty&>(other).GetValue());
}

bool StringProperty::Commit(const String& text) {
    SetValue(text);
    return true;
}

} // namespace Core::Types
