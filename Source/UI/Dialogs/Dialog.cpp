#include "UI/Dialogs/Dialog.h"

#include "Core/Windows/Controls/PushButton.h"

namespace UI::Dialogs {

std::vector<Core::Windows::WindowHandle> Dialog::AddButtonRow(std::initializer_list<Button> buttons) {
    using Core::Windows::Controls::PushButton;

    m_layout.AddSpacer({0, 6});
    Core::Windows::BoxLayout& row = m_layout.AddBoxLayout(Core::Windows::Orientation::Horizontal);
    row.SetStretch({});
    row.AddSpacer({}, {1, 0});

    std::vector<WindowHandle> windows;
    for (const auto& [text, command] : buttons) {
        const auto style = command == Core::Windows::OkCommand ? PushButton::Style::Default : PushButton::Style::Normal;
        const PushButton* const button = PushButton::Create(*this, text, command, style);
        if (button)
            row.AddWindow(*button, button->GetPreferredSize());
        windows.push_back(button ? button->GetWindowHandle() : WindowHandle());
    }
    SetMinimumSizeFunction([this] { return m_layout.Measure(*this); });
    return windows;
}

void Dialog::OnSize(WindowEvent&, int width, int height) {
    m_layout.Arrange(*this, 0, 0, width, height);
}

} // namespace UI::Dialogs
