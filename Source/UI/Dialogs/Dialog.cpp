/*
 * Builds the parts that derived dialogs share, stacked in one vertical layout. A derived dialog
 * adds its content first and the button row last, because the layout keeps the order of the calls.
 * OnSize then spreads that layout over the window whenever its size changes.
 */
#include "UI/Dialogs/Dialog.h"

#include "Core/Windows/Controls/PropertyList.h"
#include "Core/Windows/Controls/PushButton.h"
#include "Services/Translator.h"

namespace UI::Dialogs {

Core::Windows::Controls::PropertyList* Dialog::AddAlternativesList() {
    auto* const list = Core::Windows::Controls::PropertyList::Create(*this);
    if (list) {
        list->AddHeading(Translate("Common", "Alternatives"));
        m_layout.AddWindow(*list, {}, {1, 1});
        list->SetFocus();
    }
    return list;
}

std::vector<Core::Windows::WindowHandle> Dialog::AddButtonRow(std::initializer_list<Button> buttons) {
    return AddButtonRow(buttons, {});
}

std::vector<Core::Windows::WindowHandle> Dialog::AddButtonRow(std::initializer_list<Button> buttons,
                                                              const ButtonRowStyle& rowStyle) {
    using Core::Windows::Controls::PushButton;

    if (rowStyle.Gap != 0)
        m_layout.AddSpacer({0, rowStyle.Gap});
    Core::Windows::BoxLayout& row = m_layout.AddBoxLayout(Core::Windows::Orientation::Horizontal);
    row.SetStretch({});
    // This spacer takes the spare width and so pushes the buttons to the right; when centered, a
    // second one after them takes an equal share.
    row.AddSpacer({}, {1, 0});

    std::vector<WindowHandle> windows;
    for (const auto& [text, command] : buttons) {
        const auto style = command == Core::Windows::OkCommand ? PushButton::Style::Default : PushButton::Style::Normal;
        const PushButton* const button = PushButton::Create(*this, text, command, style);
        if (button)
            row.AddWindow(*button, button->GetPreferredSize(), rowStyle.ButtonsStretch ? Vector2i(1, 1) : Vector2i());
        // A button that failed still gets an entry, so that index n here is button n of the
        // caller's list.
        windows.push_back(button ? button->GetWindowHandle() : WindowHandle());
    }
    if (rowStyle.IsCentered)
        row.AddSpacer({}, {1, 0});
    // Measures when asked, so content that is added to the layout later counts too.
    SetMinimumSizeFunction([this] { return m_layout.Measure(*this); });
    return windows;
}

void Dialog::OnSize(WindowEvent&, int width, int height) {
    m_layout.Arrange(*this, 0, 0, width, height);
}

} // namespace UI::Dialogs
