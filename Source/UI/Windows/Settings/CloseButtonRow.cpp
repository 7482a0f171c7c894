/*
 * Appends a non-stretching row with a Close button to a window's layout, the caller choosing the
 * command that it sends.
 */
#include "UI/Windows/Settings/CloseButtonRow.h"

#include "Core/Windows/Controls/PushButton.h"
#include "Services/Translator.h"

namespace UI::Windows {

using namespace Core::Windows;

void AddCloseButtonRow(WindowHandle window, BoxLayout& column, int command) {
    BoxLayout& row = column.AddBoxLayout(Orientation::Horizontal);
    row.SetStretch({0, 0});
    // The empty spacer takes all spare width, which pushes the button to the right.
    row.AddSpacer({0, 0}, {1, 0});

    using Controls::PushButton;
    const PushButton::Style style = command == OkCommand ? PushButton::Style::Default : PushButton::Style::Normal;
    if (const PushButton* const button = PushButton::Create(window, Translate("Common", "Close"), command, style))
        row.AddWindow(*button, button->GetPreferredSize());
}

} // namespace UI::Windows
