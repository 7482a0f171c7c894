#pragma once

#include "UI/Dialogs/Editing/DisplacementDialog.h"

namespace UI::Dialogs {

/// Makes copies of the selection, each one displaced from the one before.
class CloneDialog final : public DisplacementDialog {
public:
    /// Whether it was shown.
    static bool Show(WindowHandle owner, const EditingView& view, const Vector3f& pivot);

    CloneDialog(const EditingView& view, const Vector3f& pivot);

private:
    bool OnCreate(WindowEvent& event) override;
    void Apply() override;
};

} // namespace UI::Dialogs
