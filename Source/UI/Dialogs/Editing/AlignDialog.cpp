/*
 * Offers six ways to align and hands the chosen one to AlignOperation. OnCreate lays out the
 * picture buttons; the base class passes the command of the pressed one to Apply and then closes
 * the dialog. Apply turns the command into an axis and an anchor, and takes the target position
 * from the extent of the whole selection.
 */
#include "UI/Dialogs/Editing/AlignDialog.h"

#include "Model/Operations/Placement/AlignOperation.h"
#include "Services/Translator.h"

namespace UI::Dialogs {

bool AlignDialog::Show(WindowHandle owner, const EditingView& view) {
    return ShowModal(std::make_unique<AlignDialog>(view), owner, Translate("Align", "Title"),
                     Core::Windows::WindowFlags::CenterOnCursor, 40, 40);
}

bool AlignDialog::OnCreate(WindowEvent&) {
    AddChoices(Translate("Align", "Instruction"), 3,
               {
                   {VerticalLeft, "Images/AlignVerticalLeft.png", Translate("Align", "VerticalLeft")},
                   {VerticalCenter, "Images/AlignVerticalCenter.png", Translate("Align", "VerticalCenter")},
                   {VerticalRight, "Images/AlignVerticalRight.png", Translate("Align", "VerticalRight")},
                   {HorizontalTop, "Images/AlignHorizontalTop.png", Translate("Align", "HorizontalTop")},
                   {HorizontalCenter, "Images/AlignHorizontalCenter.png", Translate("Align", "HorizontalCenter")},
                   {HorizontalBottom, "Images/AlignHorizontalBottom.png", Translate("Align", "HorizontalBottom")},
               });
    return true;
}

void AlignDialog::Apply(int command) {
    using Model::Base::TransformViews;
    using Model::Operations::AlignOperation;
    using Anchors = AlignOperation::Anchors;

    const Model::Base::Box3f extent = m_view.GetSelectionExtent();
    // Without a valid extent there is no position to align to; the dialog closes all the same.
    if (!extent.Valid)
        return;

    // Down the screen z grows, but y shrinks.
    const bool isTopTheMinimum = m_view.Standard == TransformViews::PlotTop;
    // In the front view HorizontalTop keeps this maximum and HorizontalBottom takes the minimum;
    // in the top view they swap.
    auto anchor = Anchors::Maximum;
    if (m_view.Standard == TransformViews::Model || command == VerticalLeft ||
        command == (isTopTheMinimum ? HorizontalTop : HorizontalBottom))
        anchor = Anchors::Minimum;
    else if (command == VerticalCenter || command == HorizontalCenter)
        anchor = Anchors::Center;

    // Relies on the order of Commands: HorizontalCenter, 104, is past HorizontalTop, 103, and so
    // works up the screen, while VerticalRight, 102, works across it.
    const Model::Operations::LineUp lineUp = GetLineUp(command >= HorizontalTop);
    AlignOperation::Run(m_view.Project, lineUp, anchor, lineUp.Along(AlignOperation::GetAnchor(extent, anchor)));
}

} // namespace UI::Dialogs
