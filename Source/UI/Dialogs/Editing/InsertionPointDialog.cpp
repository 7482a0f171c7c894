/*
 * Edits the project's insertion point offsets in place and moves the selection by their change
 * since the dialog opened. The constructor keeps the first values in m_start, which MoveSelection
 * subtracts and RestoreOffsets writes back. The buttons combine these two steps: ApplyOnce does
 * both, ApplyRemember only moves, and Cancel only restores.
 */
#include "UI/Dialogs/Editing/InsertionPointDialog.h"

#include "Model/Base/Project/Project.h"
#include "Model/Operations/Placement/TransformOperation.h"

namespace UI::Dialogs {

using namespace Core::Windows;
using Model::Base::TransformViews;
using Model::Operations::TransformOperation;

namespace {

AxisValues GetInsertionPointOffsets(Model::Base::Project& project) {
    return {{&project.InsertionPointOffsetX, &project.InsertionPointOffsetY, &project.InsertionPointOffsetZ},
            {Translate("InsertionPoint", "OffsetX"), Translate("InsertionPoint", "OffsetY"),
             Translate("InsertionPoint", "OffsetZ")},
            Core::Types::UnitKind::Position};
}

} // namespace

bool InsertionPointDialog::Show(WindowHandle owner, const EditingView& view) {
    return ShowModal(std::make_unique<InsertionPointDialog>(view), owner, Translate("InsertionPoint", "Title"),
                     WindowFlags::CenterOnCursor, 270, 200);
}

// m_start is read through m_offsets, so m_offsets has to stay declared before it.
InsertionPointDialog::InsertionPointDialog(const EditingView& view)
    : m_view(view), m_offsets(GetInsertionPointOffsets(view.Project)), m_start(m_offsets.Get()) {}

bool InsertionPointDialog::OnCreate(WindowEvent&) {
    if (auto* const list = AddAlternativesList()) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const bool isEditable = m_view.Standard == TransformViews::Model || m_view.LooksAlong(axis);
            // All three rows appear in each view, and the flag marks those that cannot be edited:
            // in the top view only y can.
            list->AddProperty(m_offsets.CreateRow(axis), !isEditable);
        }
    }
    AddButtonRow({{Translate("InsertionPoint", "ApplyOnce"), OkCommand},
                  {Translate("InsertionPoint", "ApplyRemember"), ApplyAndRememberCommand},
                  {Translate("Common", "Cancel"), CancelCommand}},
                 {.ButtonsStretch = true});
    return true;
}

void InsertionPointDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    const bool moves = command == OkCommand || command == ApplyAndRememberCommand;
    const bool restores = command == OkCommand || command == CancelCommand;
    // The move has to come before the restoring, since its distance is what was typed less
    // m_start. With a start of 5 and 8 typed, the objects move by 3 and the value goes back to 5;
    // the other way round they would move by 0.
    if (moves)
        MoveSelection();
    if (restores)
        RestoreOffsets();
    if (moves || restores)
        EndModal();
}

void InsertionPointDialog::MoveSelection() const {
    TransformOperation::Run(m_view.Project, TransformViews::Model, Matrix4f::Translation(m_offsets.Get() - m_start),
                            Model::Base::TransformModes::World, TransformOperation::Targets::Selected,
                            Model::Base::WithUndo);
}

void InsertionPointDialog::RestoreOffsets() const {
    for (std::size_t axis = 0; axis < 3; ++axis)
        m_offsets.Values[axis]->Set(m_start[axis], Model::Base::WithUndo);
}

} // namespace UI::Dialogs
