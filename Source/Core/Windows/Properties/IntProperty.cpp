/*
 * Funnels typed and loaded numbers through `SetValue`, which applies the limits. An edit tells the
 * handlers, while a load is silent.
 */
#include "Core/Windows/Properties/IntProperty.h"

#include "Core/Windows/Controls/EditBox.h"

#include <algorithm>

namespace Core::Types {

void IntProperty::SetValue(std::int32_t value, bool silent) {
    // With limits 0 and 100, 150 becomes 100. Equal limits must skip the clamp, which would force
    // every value to that one number.
    m_value = m_minimum == m_maximum ? value : std::clamp(value, m_minimum, m_maximum);
    if (!silent)
        NotifyValueChanged();
}

int IntProperty::Compare(const Property& other) const {
    return CompareValues(GetValue(), static_cast<const IntProperty&>(other).GetValue());
}

auto IntProperty::CreateEditor(Windows::WindowHandle parent, Windows::Controls::EditBoxHandler& handler) const
    -> EditBox* {
    return EditBox::CreateDefault(parent, &handler);
}

bool IntProperty::Commit(const String& text) {
    // Text that is no number counts as 0 and is then clamped, so limits 1 and 10 turn it into 1.
    SetValue(text.ToInt().value_or(0));
    return true;
}

bool IntProperty::Decode(std::uint32_t bits) {
    SetValue(static_cast<std::int32_t>(bits), true);
    return true;
}

} // namespace Core::Types
