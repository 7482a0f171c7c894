#pragma once

#include "Core/Windows/Layout/BoxLayout.h"
#include "Core/Windows/Window.h"

#include <initializer_list>

namespace Core::Windows::Controls {
class PropertyList;
}

namespace UI::Dialogs {

/// The shape of a modal dialog: a column of content over a row of buttons, and never smaller than these need. The
/// object goes with its window, so results are written to something that the caller owns.
class Dialog : public Core::Windows::Window {
protected:
    using WindowEvent = Core::Windows::WindowEvent;

    struct Button {
        String Text;
        int Command; ///< `OkCommand` makes it the default button.
    };

    struct ButtonRowStyle {
        int Gap = 6; ///< Above the row.
        bool IsCentered = false;
        bool ButtonsStretch = false;
    };

    /// Fills the dialog with a list that has its heading and the focus. Null when it could not be made.
    Core::Windows::Controls::PropertyList* AddAlternativesList();

    /// Ends the content, and gives the buttons in their order; null for one that could not be made.
    std::vector<WindowHandle> AddButtonRow(std::initializer_list<Button> buttons, const ButtonRowStyle& rowStyle);
    std::vector<WindowHandle> AddButtonRow(std::initializer_list<Button> buttons);

    void OnSize(WindowEvent& event, int width, int height) override;

    Core::Windows::BoxLayout m_layout{Core::Windows::Orientation::Vertical};
};

} // namespace UI::Dialogs
