/*
 * Lays out the choices of a derived dialog as a table of picture buttons and runs the chosen one.
 * AddChoices records each command and OnCommand passes only those to Apply, so a derived class may
 * number them freely but must keep clear of CancelCommand. GetLineUp tells Apply which axis a
 * choice works along in this view.
 */
#include "UI/Dialogs/Editing/LineUpDialog.h"

#include "Core/BuiltInFiles.h"
#include "Core/Imaging/Image.h"
#include "Core/Windows/Controls/ImageButton.h"
#include "Core/Windows/Controls/Static.h"
#include "Core/Windows/Layout/TableLayout.h"
#include "Services/Translator.h"

namespace UI::Dialogs {

using namespace Core::Windows;
using Model::Base::TransformViews;

namespace {

/// A blank pixel stands in for a picture that is missing.
Ref<Image> LoadButtonPicture(std::string_view name) {
    const Core::EmbeddedFile* const file = Core::BuiltInFiles::Find(name);
    const Ref<Image> picture = file ? Image::FromMemory(file->Data, true) : nullptr;
    return picture ? picture : Image::Create(1, 1, true);
}

} // namespace

void LineUpDialog::AddChoices(const String& instruction, int columns, std::initializer_list<Choice> choices) {
    if (const auto* const label = Controls::Static::Create(*this, Format(instruction, m_view.Name)))
        m_layout.AddWindow(*label, label->GetPreferredSize());

    // The division drops a remainder, so the number of choices has to be a multiple of columns: 6
    // in 3 columns make 2 rows.
    TableLayout& table = m_layout.AddTableLayout(columns, static_cast<int>(choices.size()) / columns);
    int cell = 0;
    for (const auto& [command, picture, text] : choices) {
        if (const auto* const button = Controls::ImageButton::Create(*this, text, LoadButtonPicture(picture), command))
            table.AddWindow(*button, button->GetPreferredSize(), {}, cell % columns, cell / columns);
        m_commands.push_back(command);
        // Counts a button that could not be made too, so that the others keep their places: with 3
        // columns, cell 4 is column 1, row 1.
        ++cell;
    }
    AddButtonRow({{Translate("Common", "Cancel"), CancelCommand}});
}

// In a standard view the two axes are those that it does not look along: x and z from the top, x
// and y from the front, z and y in section.
Model::Operations::LineUp LineUpDialog::GetLineUp(bool upwards) const {
    using enum Model::Operations::Axes;
    auto axis = X;
    if (m_view.Standard == TransformViews::PlotTop)
        axis = upwards ? Z : X;
    else if (m_view.Standard == TransformViews::PlotFront)
        axis = upwards ? Y : X;
    else if (m_view.Standard == TransformViews::PlotSection)
        axis = upwards ? Y : Z;
    return {m_view.Query, axis, m_view.Edited};
}

void LineUpDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    const bool isChoice = std::ranges::find(m_commands, command) != m_commands.end();
    if (isChoice)
        Apply(command);
    if (isChoice || command == CancelCommand)
        EndModal();
}

} // namespace UI::Dialogs
