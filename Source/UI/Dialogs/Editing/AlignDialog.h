#pragma once

#include "UI/Dialogs/Editing/LineUpDialog.h"

namespace UI::Dialogs {

/// Brings one side or the middle of every selected object to that of the whole selection.
class AlignDialog final : public LineUpDialog {
public:
    enum Commands {
        VerticalLeft = 100,
        VerticalCenter,
        VerticalRight,
        HorizontalTop,
        HorizontalCenter,
        HorizontalBottom
    };

    /// Whether it was shown.
    static bool Show(WindowHandle owner, const EditingView& view);

    explicit AlignDialog(const EditingView& view) : LineUpDialog(view) {}

private:
    bool OnCreate(WindowEvent& event) override;
    void Apply(int command) override;
};

} // namespace UI::Dialogs
