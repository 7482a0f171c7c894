/*
 * Turns each question of a patch operation into one dialog call that gets the stored window
 * handle, and hands the dialog's result back unchanged; the overflow question leaves the operation
 * itself out.
 */
#include "UI/PromptHandlers/PatchPromptHandler.h"

#include "UI/Dialogs/Patch/PatchDialog.h"
#include "UI/Dialogs/Patch/PatchOverflowDialog.h"

namespace UI::PromptHandlers {

bool PatchPromptHandler::Confirm(Model::Operations::PatchOperation& operation) {
    return Dialogs::PatchDialog::Show(m_owner, operation);
}

auto PatchPromptHandler::AskOverflow(Model::Operations::PatchOperation&, const Model::Base::Universe& full,
                                     const Model::Base::Universe* next) -> Answers {
    return Dialogs::PatchOverflowDialog::Show(m_owner, full, next);
}

} // namespace UI::PromptHandlers
