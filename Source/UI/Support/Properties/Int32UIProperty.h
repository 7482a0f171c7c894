/*
 * Edits a 32-bit whole number as plain text. Parse turns the text into a number and SetValue
 * applies the limits, both for typed values and for those taken from the group.
 */
#pragma once

#include "Core/Windows/Controls/EditBox.h"
#include "UI/Support/Properties/EditBoxUIProperty.h"

#include <algorithm>

namespace UI::Support {

/// A whole number of the document. It is held within its limits unless they are equal.
class Int32UIProperty final : public EditBoxUIProperty<std::int32_t> {
public:
    Int32UIProperty(const String& name, Model::Base::DocumentProperty<std::int32_t>& edited, std::int32_t minimum,
                    std::int32_t maximum, Core::Types::PropertyHandler* handler = nullptr, bool readOnly = false)
        : EditBoxUIProperty(name, edited, handler, readOnly), m_minimum(minimum), m_maximum(maximum) {}

    String GetText() const override { return String::FromInt(GetValue()); }

private:
    EditBox* CreateEditor(Core::Windows::WindowHandle parent,
                          Core::Windows::Controls::EditBoxHandler& handler) const override {
        return EditBox::CreateDefault(parent, &handler);
    }

    void SetValue(const std::int32_t& value, bool undoable) override {
        // Equal limits switch the clamping off; otherwise the minimum must be below the maximum,
        // as std::clamp requires. With limits 1 to 512, a typed 600 is stored as 512.
        EditBoxUIProperty::SetValue(m_minimum == m_maximum ? value : std::clamp(value, m_minimum, m_maximum), undoable);
    }
    // A text that yields no number counts as 0, and the limits then apply to that 0.
    std::int32_t Parse(const String& text) const override { return text.ToInt().value_or(0); }
    int CompareWith(const std::int32_t& other) const override { return CompareValues(GetValue(), other); }

    std::int32_t m_minimum;
    std::int32_t m_maximum;
};

} // namespace UI::Support
