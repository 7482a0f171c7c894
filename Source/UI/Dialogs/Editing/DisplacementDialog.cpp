/*
 * Supplies the rows and buttons of a displacement dialog and closes it, after Apply when it was
 * accepted.
 */
#include "UI/Dialogs/Editing/DisplacementDialog.h"

namespace UI::Dialogs {

using namespace Core::Windows;

void DisplacementDialog::AddDisplacementRows(Controls::PropertyList& list) {
    for (std::size_t axis = 0; axis < 3; ++axis)
        list.AddProperty(m_offsets.CreateRow(axis, this));
    // Adds at most one row: LooksAlong holds for a single axis in a standard view, and for none
    // otherwise.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (m_view.LooksAlong(axis))
            list.AddProperty(m_angles.CreateRow(axis, this));
    }
}

void DisplacementDialog::AddButtons(const String& acceptText) {
    m_acceptButton = AddButtonRow({{acceptText, OkCommand}, {Translate("Common", "Cancel"), CancelCommand}}).front();
    m_acceptButton.SetEnabled(HasEffect());
}

void DisplacementDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    // HasEffect is asked here too, so an accept command with nothing to do leaves the dialog open.
    if (command == OkCommand && HasEffect()) {
        Apply();
        EndModal();
    } else if (command == CancelCommand) {
        EndModal();
    }
}

} // namespace UI::Dialogs
