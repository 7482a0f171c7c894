/*
 * Asks for an offset, angles and a count, and clones the selection with them. The rows edit the
 * project's own properties, so Apply reads the values from there and not from the list. The base
 * class decides when Apply runs: on the accept command, and only while the offset or an offered
 * angle is not zero.
 */
#include "UI/Dialogs/Editing/CloneDialog.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Platform/Desktop/WaitCursor.h"
#include "UI/Support/Properties/Int32UIProperty.h"

namespace UI::Dialogs {

namespace {

constexpr std::int32_t MostClones = 10000;

AxisValues GetCloneOffsets(Model::Base::Project& project) {
    return {{&project.CloneOffsetX, &project.CloneOffsetY, &project.CloneOffsetZ},
            {Translate("Clone", "OffsetX"), Translate("Clone", "OffsetY"), Translate("Clone", "OffsetZ")},
            Core::Types::UnitKind::Position};
}

AxisValues GetCloneAngles(Model::Base::Project& project) {
    return {{&project.CloneAngleX, &project.CloneAngleY, &project.CloneAngleZ},
            {Translate("Clone", "AngleX"), Translate("Clone", "AngleY"), Translate("Clone", "AngleZ")},
            Core::Types::UnitKind::Angle};
}

} // namespace

bool CloneDialog::Show(WindowHandle owner, const EditingView& view, const Vector3f& pivot) {
    return ShowModal(std::make_unique<CloneDialog>(view, pivot), owner, Translate("Clone", "Title"),
                     Core::Windows::WindowFlags::CenterOnCursor, 240, 240);
}

CloneDialog::CloneDialog(const EditingView& view, const Vector3f& pivot)
    : DisplacementDialog(view, pivot, GetCloneOffsets(view.Project), GetCloneAngles(view.Project)) {}

bool CloneDialog::OnCreate(WindowEvent&) {
    if (auto* const list = AddAlternativesList()) {
        AddDisplacementRows(*list);
        // This row gets no handler, since the count has no part in whether the accept button is
        // enabled.
        list->AddProperty(std::make_unique<Support::Int32UIProperty>(Translate("Clone", "Count"),
                                                                     m_view.Project.CloneCount, 1, MostClones));
    }
    // Added even when the list could not be made, so that the dialog can still be cancelled.
    AddButtons(Translate("Common", "Clone"));
    return true;
}

void CloneDialog::Apply() {
    // Lasts until the function returns, and so covers the whole of the cloning.
    const Platform::Desktop::WaitCursor waitCursor;
    Model::Base::Project& project = m_view.Project;
    Model::Base::Selection::CloneSelected(project, GetOffset(), GetAngles(), m_pivot, project.CloneCount.Get());
}

} // namespace UI::Dialogs
