/*
 * Edits the text in its cell or in a dialog.
 */
#include "UI/Support/Properties/StringUIProperty.h"

#include "UI/Dialogs/TextEdit/TextEditDialog.h"

namespace UI::Support {

bool StringUIProperty::BeginEdit(InlineEditingHost& host, const Core::Windows::Rect2i& cell) {
    if (!m_opensDialog)
        return EditBoxUIProperty::BeginEdit(host, cell);

    if (const auto text = Dialogs::TextEditDialog::Show(host.GetEditorParent(), GetName(), GetValue()))
        CommitEdit([&] { SetValue(*text, Model::Base::WithUndo); });
    // The cell has no editor to keep open: by now the dialog's text is stored or there was none.
    return false;
}

} // namespace UI::Support
