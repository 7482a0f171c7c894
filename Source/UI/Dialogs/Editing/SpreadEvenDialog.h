#pragma once

#include "UI/Dialogs/Editing/LineUpDialog.h"

namespace UI::Dialogs {

/// Spaces the selected objects evenly, up the view or across it.
class SpreadEvenDialog final : public LineUpDialog {
public:
    enum Commands { Vertical = 100, Horizontal = 103 };

    /// Whether it was shown.
    static bool Show(WindowHandle owner, const EditingView& view);

    explicit SpreadEvenDialog(const EditingView& view) : LineUpDialog(view) {}

private:
    bool OnCreate(WindowEvent& event) override;
    void Apply(int command) override;
};

} // namespace UI::Dialogs
