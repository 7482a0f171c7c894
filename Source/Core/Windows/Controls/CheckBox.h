#pragma once

#include "Core/Windows/Controls/Button.h"

namespace Core::Windows::Controls {

/// A text with a mark, which a click turns over before the parent gets the command.
class CheckBox final : public Button {
public:
    /// `value` is kept for the owner. The box starts without its mark.
    static CheckBox* Create(WindowHandle parent, const String& text, int command, std::int32_t value = 0) {
        return CreateControl(std::make_unique<CheckBox>(command, value), parent, text);
    }

    CheckBox(int command, std::int32_t value) : Button(ButtonPeer::Kind::Check, command), m_value(value) {}

    std::int32_t GetValue() const { return m_value; }

    bool IsChecked() const { return GetPeer<ButtonPeer>().IsChecked(); }
    void SetChecked(bool checked) { GetPeer<ButtonPeer>().SetChecked(checked); }

    /// In 96-dpi units.
    Vector2i GetPreferredSize() const {
        return FromPlatform(GetPeer<ButtonPeer>().IdealSize()) * ReferenceDpi / GetDpi();
    }

private:
    std::int32_t m_value;
};

} // namespace Core::Windows::Controls
