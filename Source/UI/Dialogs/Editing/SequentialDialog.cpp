/*
 * Edits one set of numbering settings and reports whether the user accepted them. The three short
 * Show functions at the end bind the project's properties for channels, circuits and units into a
 * Settings, and SequentialDialog::Show runs the dialog on it. The rows work on those properties
 * themselves, so Cancel undoes nothing and only the answer differs. That answer goes through a
 * reference to a local of Show, because the dialog object does not outlive its window.
 */
#include "UI/Dialogs/Editing/SequentialDialog.h"

#include "Core/Windows/Controls/PropertyList.h"
#include "Model/Base/Project/Project.h"
#include "Services/Translator.h"
#include "UI/Support/Properties/Int32UIProperty.h"
#include "UI/Support/Properties/StringUIProperty.h"

namespace UI::Dialogs {

using namespace Core::Windows;

bool SequentialDialog::Show(WindowHandle owner, Model::Base::Project& project, const Settings& settings) {
    // Stays false when the dialog cannot be shown or is closed without the accept command, so the
    // result of ShowModal is not needed.
    bool isAccepted = false;
    ShowModal(std::make_unique<SequentialDialog>(project, settings, isAccepted), owner, settings.Title,
              WindowFlags::CenterOnCursor, 180, settings.Prefix ? 220 : 200);
    return isAccepted;
}

bool SequentialDialog::OnCreate(WindowEvent&) {
    using Support::Int32UIProperty;
    using Support::StringUIProperty;

    if (auto* const list = AddAlternativesList()) {
        // Prefix answers for both texts: Postfix is not tested before it is used, here or in
        // Reset.
        if (m_settings.Prefix) {
            list->AddProperty(std::make_unique<StringUIProperty>(Translate("Common", "Prefix"), *m_settings.Prefix));
            list->AddProperty(std::make_unique<StringUIProperty>(Translate("Common", "Postfix"), *m_settings.Postfix));
        }
        list->AddProperty(std::make_unique<Int32UIProperty>(Translate("Common", "Start"), m_settings.Start, 0,
                                                            m_settings.LargestStart));
        list->AddProperty(std::make_unique<Int32UIProperty>(Translate("Common", "Overlap"), m_settings.Overlap, 0,
                                                            Settings::LargestNumber));
        list->AddProperty(
            std::make_unique<Int32UIProperty>(Translate("Common", "Gap"), m_settings.Gap, 0, m_settings.LargestGap));
    }
    AddButtonRow({{m_settings.AcceptText, OkCommand},
                  {Translate("Common", "Reset"), ResetCommand},
                  {Translate("Common", "Cancel"), CancelCommand}});
    return true;
}

void SequentialDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (command == ResetCommand) {
        Reset();
    } else if (command == OkCommand || command == CancelCommand) {
        // Has to come before EndModal, as this object goes with its window.
        m_isAccepted = command == OkCommand;
        EndModal();
    }
}

// Changes the project at once and leaves the dialog open, so a later Cancel keeps the values
// reset; undo can bring the old ones back.
void SequentialDialog::Reset() {
    using Model::Base::WithUndo;

    // One lock covers all the changes, so that no reader sees some of the settings reset and
    // others not.
    const Model::Base::WriteGuard guard(m_project);
    if (m_settings.Prefix) {
        m_settings.Prefix->Set(String::Empty, WithUndo);
        m_settings.Postfix->Set(String::Empty, WithUndo);
    }
    m_settings.Start.Set(1, WithUndo);
    m_settings.Overlap.Set(1, WithUndo);
    m_settings.Gap.Set(0, WithUndo);
}

// Has no prefix or postfix, so their rows are left out and the dialog is made 200 high, not 220.
// Start and gap end at 65535 and 510 here, but the overlap may go up to 1000000 as in the other
// kinds.
bool SequentialChannelDialog::Show(WindowHandle owner, Model::Base::Project& project) {
    return SequentialDialog::Show(owner, project,
                                  {.Title = Translate("SequentialChannel", "Title"),
                                   .AcceptText = Translate("SequentialChannel", "Channel"),
                                   .Start = project.SequentialChannelStart,
                                   .Overlap = project.SequentialChannelOverlap,
                                   .Gap = project.SequentialChannelGap,
                                   .LargestStart = 65535,
                                   .LargestGap = 510});
}

// Start and gap keep the default limit of 1000000, and the two texts get rows because both
// pointers are set.
bool SequentialCircuitDialog::Show(WindowHandle owner, Model::Base::Project& project) {
    return SequentialDialog::Show(owner, project,
                                  {.Title = Translate("SequentialCircuit", "Title"),
                                   .AcceptText = Translate("SequentialCircuit", "Circuit"),
                                   .Start = project.SequentialCircuitStart,
                                   .Overlap = project.SequentialCircuitOverlap,
                                   .Gap = project.SequentialCircuitGap,
                                   .Prefix = &project.SequentialCircuitPrefix,
                                   .Postfix = &project.SequentialCircuitPostfix});
}

bool SequentialUnitDialog::Show(WindowHandle owner, Model::Base::Project& project) {
    return SequentialDialog::Show(owner, project,
                                  {.Title = Translate("SequentialUnit", "Title"),
                                   .AcceptText = Translate("SequentialUnit", "Unit"),
                                   .Start = project.SequentialUnitStart,
                                   .Overlap = project.SequentialUnitOverlap,
                                   .Gap = project.SequentialUnitGap,
                                   .Prefix = &project.SequentialUnitPrefix,
                                   .Postfix = &project.SequentialUnitPostfix});
}

} // namespace UI::Dialogs
