#pragma once

#include "Model/Operations/Placement/LineUpVisitor.h"
#include "UI/Dialogs/Dialog.h"
#include "UI/Dialogs/Editing/EditingView.h"

namespace UI::Dialogs {

/// A table of picture buttons, each of which lines the selection up in its way and closes the dialog.
class LineUpDialog : public Dialog {
protected:
    struct Choice {
        int Command;
        std::string_view Picture; ///< A built-in file.
        String Text;
    };

    explicit LineUpDialog(const EditingView& view) : m_view(view) {}

    /// `instruction` gets the view's name.
    void AddChoices(const String& instruction, int columns, std::initializer_list<Choice> choices);

    /// Along what runs up the screen, or across it. Other than in a standard view both are x.
    Model::Operations::LineUp GetLineUp(bool upwards) const;

    virtual void Apply(int command) = 0;

    const EditingView m_view;

private:
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) final;

    std::vector<int> m_commands;
};

} // namespace UI::Dialogs
