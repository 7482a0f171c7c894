#pragma once

#include "UI/Dialogs/Dialog.h"

#include <optional>

namespace UI::Dialogs {

/// Edits a text of many lines.
class TextEditDialog final : public Dialog {
public:
    /// The edited text, or nothing when the user has not accepted.
    static std::optional<String> Show(WindowHandle owner, const String& title, const String& text);

    TextEditDialog(const String& text, std::optional<String>& result) : m_text(text), m_result(result) {}

private:
    bool OnCreate(WindowEvent& event) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;

    const String m_text;
    std::optional<String>& m_result;
    WindowHandle m_textWindow;
};

} // namespace UI::Dialogs
