#pragma once

#include "Core/Windows/GxAdapter.h"
#include "UI/Dialogs/Dialog.h"

namespace UI::Dialogs {

/// Shows the logo beside the product's name and version, and the graphics card that the program renders on.
class AboutDialog final : public Dialog {
public:
    /// Returns when the dialog has closed. False when it could not be shown.
    static bool Show(WindowHandle owner, const Core::Windows::GxAdapter& adapter);

    /// The built-in page, filled in. Empty when there is none.
    static String BuildPage(const Core::Windows::GxAdapterDescription& adapter);

    explicit AboutDialog(const String& page) : m_page(page) {}

private:
    bool OnCreate(WindowEvent& event) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;

    void AddLogo(Core::Windows::BoxLayout& row);
    void AddPage(Core::Windows::BoxLayout& row);

    String m_page;
};

} // namespace UI::Dialogs
