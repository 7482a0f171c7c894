/*
 * Opens an edit box over the cell, fills it with `GetText` and hands what was typed to the
 * subclass's `Commit`. The destructor and `EndEdit` both close the box through `CloseEditor`, but
 * only `EndEdit` goes on to tell the host.
 */
#include "Core/Windows/Properties/EditBoxProperty.h"

#include "Core/Windows/Controls/EditBox.h"
#include "Core/Windows/PaintContext.h"

namespace Core::Types {

EditBoxProperty::~EditBoxProperty() {
    CloseEditor();
}

int EditBoxProperty::MeasureValue(PaintContext& context, int) const {
    return context.MeasureText(GetPaintedText()).x;
}

void EditBoxProperty::PaintValue(PaintContext& context, const Rect2i& cell, int, bool, bool, bool) const {
    context.DrawText(GetPaintedText(), cell);
}

auto EditBoxProperty::CreateEditor(Windows::WindowHandle parent, Windows::Controls::EditBoxHandler& handler) const
    -> EditBox* {
    return EditBox::Create(parent, &handler, false);
}

bool EditBoxProperty::BeginEdit(InlineEditingHost& host, const Rect2i& cell) {
    EndEdit();
    EditBox* const editor = CreateEditor(host.GetEditorParent(), *this);
    if (!editor)
        return false;
    m_editor = *editor;
    m_host = &host;
    editor->SetText(GetText());
    PlaceEditor(m_editor, cell);
    return true;
}

void EditBoxProperty::EndEdit() {
    if (CloseEditor())
        std::exchange(m_host, nullptr)->OnEditEnded(*this);
}

bool EditBoxProperty::CloseEditor() {
    // The handle is emptied first, so that an `EndEdit` called while the box is being destroyed
    // finds nothing to close.
    const Windows::WindowHandle editor = std::exchange(m_editor, {});
    if (editor.IsNull())
        return false;
    if (auto* const box = static_cast<EditBox*>(Windows::Window::FromHandle(editor)))
        box->SetClosing();
    editor.Destroy();
    return true;
}

bool EditBoxProperty::OnEditCommit(EditBox& box, bool) {
    const auto life = WatchLife();
    // A refused text leaves the editor open. `Commit` and the notice after it may both run
    // handlers that destroy this property, hence a check after each.
    if (!Commit(box.GetText()))
        return false;
    if (!life.expired())
        NotifyEditCommitted();
    if (!life.expired())
        EndEdit();
    return true;
}

} // namespace Core::Types
