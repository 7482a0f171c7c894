/*
 * Shows a modal box with a text field, and hands the edited text back through a reference to a
 * local of `Show`. That works because `ShowModal` returns only once the dialog has ended.
 */
#include "UI/Dialogs/TextEdit/TextEditDialog.h"

#include "Core/Windows/Controls/TextWindow.h"
#include "Services/Translator.h"

namespace UI::Dialogs {

using namespace Core::Windows;

std::optional<String> TextEditDialog::Show(WindowHandle owner, const String& title, const String& text) {
    std::optional<String> result;
    ShowModal(std::make_unique<TextEditDialog>(text, result), owner, title, WindowFlags::CenterOnCursor, 300, 190);
    return result;
}

bool TextEditDialog::OnCreate(WindowEvent&) {
    if (auto* const window = Controls::TextWindow::Create(*this, nullptr, {.Border = true})) {
        window->SetText(m_text);
        window->SetFocus();
        m_layout.AddWindow(*window, {200, 140}, {1, 1});
        m_textWindow = *window;
    }
    AddButtonRow({{Translate("Common", "Ok"), OkCommand}, {Translate("Common", "Cancel"), CancelCommand}},
                 {.Gap = 0, .IsCentered = true});
    return true;
}

void TextEditDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (command == OkCommand) {
        // An accepted empty text still fills the result, so the caller can tell a cleared text
        // from a cancelled dialog, which leaves the optional without a value.
        const String text = m_textWindow.GetText();
        m_result = text.IsEmpty() ? String::Empty : text;
    }
    if (command == OkCommand || command == CancelCommand)
        EndModal();
}

} // namespace UI::Dialogs
