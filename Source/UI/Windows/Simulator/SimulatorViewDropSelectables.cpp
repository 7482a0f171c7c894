#include "UI/Windows/Simulator/SimulatorViewDropTarget.h"

#include "Core/Types/Angles.h"
#include "Core/Windows/Menu.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Selection/Marking.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/ObjectOperations.h"
#include "Model/Operations/Placement/GetExtentOperation.h"
#include "Model/Operations/Placement/TransformOperation.h"
#include "Model/Operations/Replacing/ReplaceOperations.h"
#include "Model/Operations/Selecting/SelectionQueries.h"
#include "Primitives/RenderingContext.h"
#include "Services/Translator.h"

namespace UI::Windows {

using namespace Core::Windows;
using namespace Model::Base;
using namespace Model::Operations;

void SimulatorView::DropTarget::AddPreview(Gx::RenderingContext& context) const {
    if (!m_pending)
        return;

    context.HideMarkedObjects = m_pending->IsOverTarget;
    if (m_pending->Snap && !context.PreviewSelected) {
        context.PreviewMatrix = *m_pending->Snap;
        context.PreviewMarked = true;
    }
}

DropEffect SimulatorView::DropTarget::QuerySelectables(const SelectablesDrag& drag, Vector2i cursor) {
    const bool replaces = m_view.m_toolMode == ToolModes::Replacing;
    if (!drag.IsFromView || !(m_view.m_toolMode == ToolModes::Normal || (replaces && !drag.SourceProject)))
        return DropEffect::Refused;

    m_view.RequestRedraw();
    if (!m_pending) {
        BeginDrag(drag, cursor);
        return replaces ? DropEffect::Undecided : DropEffect::AcceptedHere;
    }

    const std::optional<DropEffect> overTarget = FindTarget(cursor);
    m_pending->IsOverTarget = overTarget.has_value();
    m_pending->Snap.reset();
    if (overTarget)
        return *overTarget;

    FollowCursor(cursor);
    return NeedsTarget() ? DropEffect::Undecided : DropEffect::AcceptedHere;
}

void SimulatorView::DropTarget::BeginDrag(const SelectablesDrag& drag, Vector2i cursor) {
    m_view.m_snapOrchestrator.ClearGeometry();
    m_pending = PendingDrag{.Drag = &drag};
    if (drag.SourceProject)
        m_pending->Center = GetExtentOperation::RunOnSelectables(drag.Selectables, &m_view.m_labelMetrics).GetCenter();
    const Vector3f offset = m_pending->Offset = GetOffsetAt(cursor);

    const WriteGuard guard(m_project, BeginMode::Open, EndMode::LeaveOpen);
    const ReadGuard sourceGuard(drag.SourceProject != &m_project ? drag.SourceProject : nullptr);
    CrossProjectCloneSelectionOperation::Run(drag.Selectables, drag.SourceProject, m_project, drag.LayerMode, offset);

    // A new measure lies flat, where a front or side view would show only its edge.
    const Object* single = drag.GetSingleObject();
    const TransformViews view = m_view.GetStandardView();
    if (!drag.SourceProject && single && single->GetObjectKind() == ObjectKinds::Measure &&
        (view == TransformViews::PlotFront || view == TransformViews::PlotSection)) {
        Matrix4f turn = Matrix4f::RotationX(Core::Types::HalfPi);
        if (view == TransformViews::PlotSection)
            turn *= Matrix4f::RotationY(-Core::Types::HalfPi);
        TransformCopies(Matrix4f::Translation(-offset) * turn * Matrix4f::Translation(offset));
    }
}

std::optional<DropEffect> SimulatorView::DropTarget::FindTarget(Vector2i cursor) {
    using enum FixtureKinds;
    const SelectablesDrag& drag = *m_pending->Drag;
    const auto onto = [&](const Predicate& accepts, EditOperations operation) -> std::optional<DropEffect> {
        if (!HighlightTarget(cursor, true, accepts))
            return std::nullopt;
        return AskTargets(operation, Fixture::From(*drag.GetSingleObject()));
    };

    if (drag.SourceProject) {
        if (drag.SourceProject != &m_project || !HighlightTarget(cursor, false, IsOfKind({}, {MotionFixture})))
            return std::nullopt;
        return drag.CanAttachToMotionFixture(FilterModes::All) ? DropEffect::AcceptedHere : DropEffect::Undecided;
    }

    if (m_view.m_toolMode == ToolModes::Normal) {
        if (drag.IsSingleHostableFixture())
            return onto(IsOfKind({}, {LightingFixture}), EditOperations::AttachAccessory);
    } else if (drag.IsSingleTruss()) {
        return onto(IsOfKind({ObjectKinds::Static, ObjectKinds::Truss}), EditOperations::ReplaceByTruss);
    } else if (drag.IsSingleLightingFixture() || drag.IsSingleLightingShape()) {
        return onto(IsOfKind({ObjectKinds::Static}, {LightingFixture, LightingShape}),
                    EditOperations::ReplaceByFixture);
    }
    return std::nullopt;
}

bool SimulatorView::DropTarget::NeedsTarget() const {
    const SelectablesDrag& drag = *m_pending->Drag;
    return !drag.SourceProject && (m_view.m_toolMode == ToolModes::Replacing || drag.IsSingleHostableFixture());
}

Vector3f SimulatorView::DropTarget::GetOffsetAt(Vector2i cursor) const {
    const Vector3f center = m_pending->Center;
    const bool keepsDepth = m_pending->Drag->SourceProject == &m_project;
    return (keepsDepth ? m_view.GetGeometry().IntersectViewPlane(cursor, center) : GetDropPoint(cursor)) - center;
}

void SimulatorView::DropTarget::FollowCursor(Vector2i cursor) {
    const Vector3f offset = GetOffsetAt(cursor);
    TransformCopies(Matrix4f::Translation(offset - std::exchange(m_pending->Offset, offset)));
    if (m_view.IsStandardOrAligned() && !NeedsTarget())
        m_pending->Snap = m_view.Snap(Support::SnapGeometry::DraggedSets::Marked);
}

void SimulatorView::DropTarget::TransformCopies(const Matrix4f& matrix) {
    TransformOperation::Run(m_project, TransformViews::Model, matrix, TransformModes::World,
                            TransformOperation::Targets::Marked, WithoutUndo);
}

void SimulatorView::DropTarget::CompleteDrag() {
    const SelectablesDrag& drag = *m_pending->Drag;
    if (drag.SourceProject && drag.SourceProject != &m_project)
        return AskWhereToPlace();

    if (m_pending->IsOverTarget || m_view.m_toolMode == ToolModes::Replacing) {
        RollBack();
        return ApplyToTargets(drag);
    }

    if (!drag.SourceProject)
        OfferInsertionPoint();
    Commit();
}

void SimulatorView::DropTarget::AskWhereToPlace() {
    UserAction here(Translate("Common", "PlaceHere"), true);
    UserAction atOriginalPosition(Translate("Common", "PlaceAtOriginalPosition"), true);
    Menu menu;
    menu.AddAction(here);
    menu.AddAction(atOriginalPosition);

    // Without a choice the drag stays pending, and the leave that follows every drop rolls it back.
    const UserAction* chosen = m_view.ShowContextMenu(menu);
    if (!chosen || !m_pending)
        return;

    if (chosen == &here) {
        OfferInsertionPoint();
    } else {
        TransformCopies(Matrix4f::Translation(-m_pending->Offset));
        m_pending->Snap.reset();
    }
    Commit();
}

void SimulatorView::DropTarget::ApplyToTargets(const SelectablesDrag& drag) {
    const WriteGuard guard(m_project);
    const std::vector<Object*> targets = GetHighlightedObjectsOperation::Run(m_project);
    if (targets.empty())
        return;

    if (drag.SourceProject) {
        for (Selectable* load : drag.Selectables)
            SetMotionFixtureOperation::Run(*load, *targets.front());
        return;
    }

    Selection::Clear(m_project);
    const Object& item = *drag.GetSingleObject();
    if (drag.IsSingleTruss())
        ReplaceWithTrussOperation::Run(m_project, static_cast<const Truss&>(item));
    else if (drag.IsSingleLightingShape())
        ReplaceWithLightingShapeOperation::Run(m_project, *Fixture::From(item));
    else if (m_view.m_toolMode == ToolModes::Replacing)
        ReplaceWithLightingFixtureOperation::Run(m_project, *Fixture::From(item));
    else
        AttachLightingFixtureOperation::Run(m_project, *Fixture::From(item));
}

void SimulatorView::DropTarget::Commit() {
    const PendingDrag pending = *std::exchange(m_pending, std::nullopt);
    const WriteGuard guard(m_project, BeginMode::Open, EndMode::Commit);
    if (pending.Snap)
        TransformCopies(*pending.Snap);

    Marking::AllVisitor selectCopies(Marking::SelectMarked);
    m_project.Accept(selectCopies);
    if (!pending.Drag->SourceProject || pending.Drag->LayerMode == SelectablesDrag::LayerModes::None)
        SetLayerOperation::Run(m_project, FilterModes::Selected, m_project.CurrentDrawingLayer.Get(), WithUndo);
}

void SimulatorView::DropTarget::RollBack() {
    m_pending.reset();
    const WriteGuard guard(m_project, BeginMode::Open, EndMode::Rollback);
    m_view.RequestRedraw();
}

} // namespace UI::Windows
