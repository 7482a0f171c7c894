#include "UI/Dialogs/Editing/TransformDialog.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Project/Project.h"
#include "Model/Operations/Placement/TransformOperation.h"
#include "UI/Support/Properties/AlternativesUIProperty.h"

namespace UI::Dialogs {

using Model::Operations::TransformOperation;

namespace {

using TransformKinds = Model::Base::Project::TransformKinds;

AxisValues GetTransformOffsets(Model::Base::Project& project) {
    return {{&project.TransformOffsetX, &project.TransformOffsetY, &project.TransformOffsetZ},
            {Translate("Transform", "OffsetX"), Translate("Transform", "OffsetY"), Translate("Transform", "OffsetZ")},
            Core::Types::UnitKind::Position};
}

AxisValues GetTransformAngles(Model::Base::Project& project) {
    return {{&project.TransformAngleX, &project.TransformAngleY, &project.TransformAngleZ},
            {Translate("Transform", "AngleX"), Translate("Transform", "AngleY"), Translate("Transform", "AngleZ")},
            Core::Types::UnitKind::Angle};
}

Core::Types::ExpressionProperty CreatePositionRow(const String& name) {
    return {name, Core::Types::UnitKind::Position, 0, 0, 0};
}

} // namespace

bool TransformDialog::Show(WindowHandle owner, const EditingView& view, const Vector3f& pivot) {
    return ShowModal(std::make_unique<TransformDialog>(view, pivot), owner, Translate("Transform", "Title"),
                     Core::Windows::WindowFlags::CenterOnCursor, 240, 220);
}

TransformDialog::TransformDialog(const EditingView& view, const Vector3f& pivot)
    : DisplacementDialog(view, pivot, GetTransformOffsets(view.Project), GetTransformAngles(view.Project)),
      m_position{CreatePositionRow(Translate("Transform", "PositionX")),
                 CreatePositionRow(Translate("Transform", "PositionY")),
                 CreatePositionRow(Translate("Transform", "PositionZ"))} {}

bool TransformDialog::OnCreate(WindowEvent&) {
    PropertyHandler* const handler = this;
    auto kind = std::make_unique<Support::AlternativesUIProperty<TransformKinds>>(
        Translate("Transform", "Kind"), m_view.Project.TransformKind, handler);
    kind->AddAlternative(Translate("Common", "Relative"), TransformKinds::Relative);
    kind->AddAlternative(Translate("Common", "Absolute"), TransformKinds::Absolute);
    m_kind = std::move(kind);

    m_list = AddAlternativesList();
    AddButtons(Translate("Transform", "Transform"));
    BuildRows();
    return true;
}

bool TransformDialog::IsAbsolute() const {
    return m_view.Project.TransformKind.Get() == TransformKinds::Absolute;
}

void TransformDialog::BuildRows() {
    if (!m_list)
        return;

    m_list->Clear();
    m_list->AddHeading(Translate("Common", "Alternatives"));
    m_list->AddProperty(*m_kind);
    if (IsAbsolute()) {
        const Model::Base::Box3f extent = m_view.GetSelectionExtent();
        for (std::size_t axis = 0; axis < 3; ++axis) {
            if (extent.Valid)
                m_position[axis].SetValue(extent.GetCenter()[axis]);
            m_list->AddProperty(m_position[axis]);
        }
    } else {
        AddDisplacementRows(*m_list);
    }
    m_list->SetFocus();
}

void TransformDialog::OnValueChanged(Core::Types::Property& property) {
    DisplacementDialog::OnValueChanged(property);
    if (&property == m_kind.get())
        PostInvoke([this] { BuildRows(); }); // The row's editor is still at work.
}

std::optional<Matrix4f> TransformDialog::GetMatrix() const {
    using Core::Types::ToRadians;

    if (IsAbsolute()) {
        const Model::Base::Box3f extent = m_view.GetSelectionExtent();
        if (!extent.Valid)
            return std::nullopt;
        const Vector3f position{m_position[0].GetValue(), m_position[1].GetValue(), m_position[2].GetValue()};
        return Matrix4f::Translation(position - extent.GetCenter());
    }

    const Vector3f angles = GetAngles();
    return Matrix4f::Translation(GetOffset() - m_pivot) * Matrix4f::RotationZ(-ToRadians(angles.z)) *
           Matrix4f::RotationY(-ToRadians(angles.y)) * Matrix4f::RotationX(ToRadians(angles.x)) *
           Matrix4f::Translation(m_pivot);
}

void TransformDialog::Apply() {
    if (const auto matrix = GetMatrix()) {
        TransformOperation::Run(m_view.Project, m_view.Edited, *matrix, Model::Base::TransformModes::World,
                                TransformOperation::Targets::Selected, Model::Base::WithUndo);
    }
}

} // namespace UI::Dialogs
