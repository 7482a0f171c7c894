#include "UI/Windows/Simulator/SimulatorView.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/GetSelectionOperationsMaskOperation.h"
#include "Model/Operations/MaterialOperations.h"
#include "Services/Configuration.h"
#include "Services/UserActionSet.h"

namespace UI::Windows {

using namespace Core::Windows;
using namespace Model::Base;
using namespace Model::Operations;

struct SimulatorView::SelectionState {
    OperationsMask Mask;
    int ItemCount = 0;
    int RootCount = 0;

    bool Allows(EditOperations operation) const { return Mask.IsEnabled(operation); }
};

SimulatorView::SelectionState SimulatorView::GetSelectionState() const {
    const ReadGuard guard(m_project);
    Selection::ExistsVisitor counts;
    m_project.Accept(counts);
    return {GetSelectionOperationsMaskOperation::Run(m_project, FilterModes::Selected, GetEditedView()),
            counts.SelectedCount, counts.SelectedRootCount};
}

void SimulatorView::UpdateUserActions(WindowEvent& event, WindowHandle host) {
    UpdateActionStates();
    GxWindow::UpdateUserActions(event, host);
}

void SimulatorView::UpdateActionStates() {
    UpdateEditActions(GetSelectionState());
    RefreshViewActions();
}

void SimulatorView::UpdateEditActions(const SelectionState& selection) {
    using enum EditOperations;
    Application::UserActionSet& actions = m_environment.Actions;
    const bool edits = AllowsEditing() && m_toolMode == ToolModes::Normal;
    const bool linesUp = edits && GetStandardView() != TransformViews::Model;

    const struct {
        UserAction& Action;
        EditOperations Operation;
        bool Condition;
    } rows[] = {
        {actions.Properties, Properties, AllowsEditing()},
        {actions.Group, Group, edits},
        {actions.BreakGroup, BreakGroup, edits},
        {actions.Transform, EditOperations::Move, edits},
        {actions.Align, EditOperations::Move, linesUp && selection.RootCount >= 2},
        {actions.SpreadEven, EditOperations::Move, linesUp && selection.RootCount >= 3},
        {actions.ClearPlotAdjustments, ClearPlotAdjustments, edits},
        {actions.MapMaterial, MapMaterial, edits},
        {actions.EdgeRefine, EdgeRefine, edits},
        {actions.Unit, Unit, edits},
        {actions.Circuit, Circuit, edits},
        {actions.Patch, Patch, edits},
        {actions.Channel, Channel, edits},
        {actions.RemoveFilters, RemoveFilters, edits},
        {actions.RemoveGobos, RemoveGobos, edits},
        {actions.Unpatch, Unpatch, edits},
        {actions.Clone, Clone, edits},
        {actions.Replace, Replace, edits},
        {actions.Delete, Delete, edits},
        {actions.SelectAllByLayer, SelectAllByLayer, true},
        {actions.SelectAllByTrussAdjacency, SelectAllByTrussAdjacency, true},
        {actions.SelectAllByClosestTruss, SelectAllByClosestTruss, true},
        {actions.SelectAllByFixtureType, SelectAllByFixtureType, true},
        {actions.SelectAllByDrawingBlockName, SelectAllByDrawingBlockName, true},
        {actions.SelectAllMotionControlled, SelectAllMotionControlled, true},
        {actions.SelectOnlyAnnotations, SelectOnlyAnnotations, IsPlot()},
    };
    for (const auto& [action, operation, condition] : rows)
        action.SetEnabled(selection.Mask.IsSupported(operation), condition && selection.Allows(operation));

    actions.Focus.SetEnabled(selection.Mask.IsSupported(Focus) || selection.Mask.IsSupported(FocusByPlacement),
                             edits && DrawsSolidFaces() &&
                                 (selection.Allows(Focus) || selection.Allows(FocusByPlacement)));

    const bool canDeselect = m_toolMode == ToolModes::Normal && selection.ItemCount > 0;
    actions.Deselect.SetEnabled(canDeselect, canDeselect);
    actions.SwingToSelection.SetEnabled(true, IsOrthographic() && selection.Mask.GetCommonOrientation());
    actions.FocusSelection.SetEnabled(true, selection.ItemCount > 0);
}

void SimulatorView::RefreshViewActions() {
    using Types = Model::Base::SimulatorView::Types;
    Application::UserActionSet& actions = m_environment.Actions;

    for (UserAction* action : {&actions.MapMappingToExtents, &actions.ResetMapping})
        action->SetEnabled(true, m_toolMode == ToolModes::MaterialMapping);
    for (const auto& [action, mode] : {std::pair{&actions.EndReplacing, ToolModes::Replacing},
                                       std::pair{&actions.EndMapping, ToolModes::MaterialMapping},
                                       std::pair{&actions.EndFocusing, ToolModes::Focusing}})
        action->SetEnabled(m_toolMode == mode, m_toolMode == mode);
    for (UserAction* action :
         {&actions.SwingToTop, &actions.SwingToFront, &actions.SwingToSection, &actions.FocusAll, &actions.SaveImage,
          &actions.ToggleDebugRenderingMode, &actions.ToggleDebugRenderingSubMode, &actions.SaveRenderedFrame,
          &actions.CauseGpuCrash})
        action->SetEnabled(true, true);
    for (std::size_t index = 0; index < actions.CameraPositionCount; ++index) {
        actions.GoToPosition[index].SetEnabled(true, true);
        actions.StorePosition[index].SetEnabled(true, true);
    }

    const Types type = m_node.Type.Get();
    const struct {
        UserAction& Action;
        bool IsChecked;
        bool IsEnabled = true;
    } switches[] = {
        {actions.TypeWireframe, type == Types::Wireframe},
        {actions.TypePlot, type == Types::Plot},
        {actions.TypeLive, type == Types::Live},
        {actions.TypeCustom, type == Types::Custom},
        {actions.Grid, m_node.Grid.Get()},
        {actions.Widgets, m_node.Cameras.Get()},
        {actions.HiddenObjects, m_node.HiddenObjects.Get()},
        {actions.ProjectInformation, m_node.ProjectInformation.Get(), IsLive() && !AlwaysShowsProjectInformation},
        {actions.FixtureInformation, m_node.FixtureInformation.Get(), !IsPlot()},
        {actions.QualityInformation, m_node.QualityInformation.Get(), IsLive()},
    };
    for (const auto& [action, isChecked, isEnabled] : switches) {
        action.SetEnabled(true, isEnabled);
        action.SetChecked(isChecked);
    }
}

void SimulatorView::PostNavigatorUpdate(Retargeting retargeting) {
    Retargeting pending = m_pendingRetargeting;
    while (!m_pendingRetargeting.compare_exchange_weak(pending, std::max(pending, retargeting))) {
    }
    if (pending == Retargeting::None)
        PostInvoke([this] { UpdateNavigatorTarget(m_pendingRetargeting.exchange(Retargeting::None)); });
}

void SimulatorView::UpdateNavigatorTarget(Retargeting retargeting) {
    const ReadGuard guard(m_project);
    const SelectionState selection = GetSelectionState();
    if (selection.ItemCount == 0 && m_toolMode != ToolModes::Normal) {
        m_toolMode = ToolModes::Normal;
        UpdateActionStates();
    } else if (HasFocus()) {
        UpdateEditActions(selection);
    }

    // A pivot is kept only while the user can see it: a target that appears anew starts at its centre.
    if (!m_showsTarget)
        retargeting = std::max(retargeting, Retargeting::Reset);

    Support::NavigatorTarget& target = m_navigator.Target;
    target.Box = {};
    m_navigator.Features = 0;
    if (selection.ItemCount > 0) {
        if (m_project.HasExternalSelection && !m_environment.Configuration.NavigatorOnExternalSelection.IsYes()) {
            m_navigator.Features = CanAim(selection) ? std::uint32_t{Support::Navigator::Feature::RightProbe} : 0;
        } else {
            target.Box = m_toolMode == ToolModes::MaterialMapping ? GetMaterialMappingExtentOperation::Run(m_project)
                                                                  : GetExtent(true);
        }
    }

    if (target.Box.Valid) {
        m_navigator.Features = GetNavigatorFeatures(selection);
        if (retargeting >= Retargeting::Reset) {
            target.Pivot = target.Box.GetCenter();
            target.AnchorAngle = 0;
        }
        if (retargeting == Retargeting::NewSelection && m_toolMode == ToolModes::Normal)
            m_offersInsertionPoint = false;
    }

    m_showsTarget = target.Box.Valid;
    m_navigator.ShowsRecordButton = OffersRecording && IsLive();
    RequestRedraw();
}

bool SimulatorView::CanAim(const SelectionState& selection) const {
    return selection.Allows(EditOperations::Focus) ||
           (AllowsEditing() && selection.Allows(EditOperations::FocusByPlacement));
}

std::uint32_t SimulatorView::GetNavigatorFeatures(const SelectionState& selection) const {
    using Feature = Support::Navigator::Feature;
    const auto when = [](bool condition, std::uint32_t feature) { return condition ? feature : 0; };
    const std::uint32_t control =
        when(selection.Allows(EditOperations::FixtureTool) && IsLive(), Feature::ControlButton);

    switch (m_toolMode) {
    case ToolModes::Replacing: return Feature::ExitButton | Feature::ChangeButton;
    case ToolModes::MaterialMapping:
        return Feature::ExitButton | Feature::ModifyButton | Feature::ScaleHandles | Feature::RotationAnchor |
               Feature::Move;
    case ToolModes::Focusing:
        return Feature::ExitButton | Feature::ChangeButton | Feature::LeftProbe | Feature::RightProbe | control;
    case ToolModes::Normal: break;
    }

    const bool isStandard = GetStandardView() != TransformViews::Model;
    const bool moves = AllowsEditing() && selection.Allows(EditOperations::Move);
    const bool rotates = AllowsEditing() && selection.Allows(EditOperations::Rotate) && IsStandardOrAligned();
    return Feature::InformationButton | Feature::DragButton | Feature::ChangeButton | control |
           when(moves, Feature::Move) | when(moves && isStandard && selection.RootCount >= 2, Feature::ScaleHandles) |
           when(IsStandardOrAligned() && !IsPaperMode(), Feature::Snapping) | when(rotates, Feature::RotationAnchor) |
           when(rotates && selection.ItemCount >= 2, Feature::OuterRing) |
           when(CanAim(selection), Feature::RightProbe) | when(IsPlot() && isStandard, Feature::PaperButton) |
           when(m_level != InteractionLevels::Presentation, Feature::ModifyButton) |
           when(m_offersInsertionPoint, Feature::InsertionPointButton);
}

} // namespace UI::Windows
