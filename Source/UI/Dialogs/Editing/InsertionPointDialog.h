#pragma once

#include "UI/Dialogs/Dialog.h"
#include "UI/Dialogs/Editing/AxisValues.h"
#include "UI/Dialogs/Editing/EditingView.h"

namespace UI::Dialogs {

/// Edits the project's insertion point, and moves the selection by as much. In a standard view only the depth, which a
/// drop cannot give, can be edited. The close box keeps what was typed and moves nothing.
class InsertionPointDialog final : public Dialog {
public:
    static constexpr int ApplyAndRememberCommand = 101;

    /// Whether it was shown.
    static bool Show(WindowHandle owner, const EditingView& view);

    explicit InsertionPointDialog(const EditingView& view);

private:
    bool OnCreate(WindowEvent& event) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;

    void MoveSelection() const;
    void RestoreOffsets() const;

    const EditingView m_view;
    const AxisValues m_offsets;
    const Vector3f m_start;
};

} // namespace UI::Dialogs
