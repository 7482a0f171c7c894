/*
 * Offers an even spread up the screen or across it and passes the chosen direction to
 * SpreadEvenOperation; the base class makes the buttons, calls Apply and closes the dialog.
 */
#include "UI/Dialogs/Editing/SpreadEvenDialog.h"

#include "Model/Operations/Placement/SpreadEvenOperation.h"
#include "Services/Translator.h"

namespace UI::Dialogs {

bool SpreadEvenDialog::Show(WindowHandle owner, const EditingView& view) {
    return ShowModal(std::make_unique<SpreadEvenDialog>(view), owner, Translate("SpreadEven", "Title"),
                     Core::Windows::WindowFlags::CenterOnCursor, 40, 40);
}

bool SpreadEvenDialog::OnCreate(WindowEvent&) {
    AddChoices(Translate("SpreadEven", "Instruction"), 2,
               {
                   {Vertical, "Images/SpreadEvenVertical.png", Translate("SpreadEven", "Vertical")},
                   {Horizontal, "Images/SpreadEvenHorizontal.png", Translate("SpreadEven", "Horizontal")},
               });
    return true;
}

void SpreadEvenDialog::Apply(int command) {
    // In a standard view Vertical spreads along the axis that runs up the screen, whereas the
    // Vertical commands of AlignDialog work along the one across it.
    Model::Operations::SpreadEvenOperation::Run(m_view.Project, GetLineUp(command == Vertical));
}

} // namespace UI::Dialogs
