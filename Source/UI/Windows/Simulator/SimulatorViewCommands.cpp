#include "UI/Windows/Simulator/SimulatorView.h"

#include "Core/Types/Angles.h"
#include "Core/Windows/Menu.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/MaterialOperations.h"
#include "Model/Operations/Numbering/NumberChannelsOperation.h"
#include "Model/Operations/ObjectOperations.h"
#include "Model/Operations/PatchOperation.h"
#include "Model/Operations/Placement/TransformOperation.h"
#include "Model/Operations/Replacing/FixtureOperations.h"
#include "Model/Operations/Selecting/SelectionByCriteria.h"
#include "Services/UserActionSet.h"
#include "UI/Dialogs/Editing/AlignDialog.h"
#include "UI/Dialogs/Editing/CloneDialog.h"
#include "UI/Dialogs/Editing/SequentialDialog.h"
#include "UI/Dialogs/Editing/SpreadEvenDialog.h"
#include "UI/Dialogs/Editing/TransformDialog.h"
#include "UI/PromptHandlers/PatchPromptHandler.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"

namespace UI::Windows {

using namespace Core::Windows;
using namespace Model::Base;
using namespace Model::Operations;

namespace {

struct ViewCommand {
    const UserAction& Action;
    std::function<void()> Run;
};

bool RunCommandFor(const UserAction& action, std::initializer_list<ViewCommand> commands) {
    for (const ViewCommand& command : commands) {
        if (&command.Action == &action) {
            command.Run();
            return true;
        }
    }
    return false;
}

} // namespace

bool SimulatorView::HandleUserAction(UserAction& action) {
    return RunViewAction(action) || RunEditAction(action) || RunDialogAction(action);
}

bool SimulatorView::RunViewAction(const UserAction& action) {
    using Types = Model::Base::SimulatorView::Types;
    const Application::UserActionSet& actions = m_environment.Actions;

    for (std::size_t index = 0; index < actions.CameraPositionCount; ++index) {
        if (RunCommandFor(action, {{actions.GoToPosition[index], [&] { ApplyCameraPosition(index); }},
                                   {actions.StorePosition[index], [&] { StoreCameraPosition(index); }}}))
            return true;
    }

    const auto setType = [this](Types type) { return [this, type] { m_node.Type.Set(type, WithUndo); }; };
    const auto toggle = [](DocumentProperty<bool>& flag) { return [&flag] { flag.Set(!flag.Get(), WithUndo); }; };
    const auto swing = [this](void (Camera::*view)()) {
        return [this, view] {
            const WriteGuard guard(m_project);
            (GetCamera().*view)();
        };
    };
    return RunCommandFor(action, {
                                     {actions.TypeWireframe, setType(Types::Wireframe)},
                                     {actions.TypePlot, setType(Types::Plot)},
                                     {actions.TypeLive, setType(Types::Live)},
                                     {actions.TypeCustom, setType(Types::Custom)},
                                     {actions.SwingToTop, swing(&Camera::ViewFromTop)},
                                     {actions.SwingToFront, swing(&Camera::ViewFromFront)},
                                     {actions.SwingToSection, swing(&Camera::ViewFromSide)},
                                     {actions.SwingToSelection, [this] { SwingToSelection(); }},
                                     {actions.FocusSelection, [this] { ZoomToExtents(true); }},
                                     {actions.FocusAll, [this] { ZoomToExtents(false); }},
                                     {actions.Grid, toggle(m_node.Grid)},
                                     {actions.Widgets, toggle(m_node.Cameras)},
                                     {actions.HiddenObjects, toggle(m_node.HiddenObjects)},
                                     {actions.ProjectInformation, toggle(m_node.ProjectInformation)},
                                     {actions.FixtureInformation, toggle(m_node.FixtureInformation)},
                                     {actions.QualityInformation, toggle(m_node.QualityInformation)},
                                     {actions.SaveImage, [this] { SaveImage(); }},
                                 });
}

bool SimulatorView::RunEditAction(const UserAction& action) {
    using Frames = RemoveSlotFramesOperation::Frames;
    const Application::UserActionSet& actions = m_environment.Actions;
    const auto run = [this](void (*operation)(Project&)) { return [this, operation] { operation(m_project); }; };
    const auto patch = [this] {
        PromptHandlers::PatchPromptHandler prompts(m_environment.Owner);
        PatchOperation(m_project).Run(prompts);
    };
    const auto endMode = [this](ToolModes mode) {
        return [this, mode] {
            if (m_toolMode == mode)
                SetToolMode(ToolModes::Normal);
        };
    };
    const auto resetMapping = [this] {
        ResetMaterialMappingTransformationOperation::Run(m_project);
        UpdateNavigatorTarget(Retargeting::Reset);
    };

    return RunCommandFor(
        action,
        {
            {actions.Undo, [this] { m_project.GetUndo().Undo(); }},
            {actions.Redo, [this] { m_project.GetUndo().Redo(); }},
            {actions.Properties,
             [this] { m_environment.Coordinator.Handlers.Notify(&ProjectCoordinatorHandler::ShowProperties); }},
            {actions.Group, run(Selection::GroupSelected)},
            {actions.BreakGroup, run(Selection::UngroupSelected)},
            {actions.Delete, run(Selection::DeleteSelected)},
            {actions.Replace, [this] { SetToolMode(ToolModes::Replacing); }},
            {actions.MapMaterial, [this] { SetToolMode(ToolModes::MaterialMapping); }},
            {actions.Focus, [this] { SetToolMode(ToolModes::Focusing); }},
            {actions.EndReplacing, endMode(ToolModes::Replacing)},
            {actions.EndMapping, endMode(ToolModes::MaterialMapping)},
            {actions.EndFocusing, endMode(ToolModes::Focusing)},
            {actions.MapMappingToExtents, [this] { MapToExtents(); }},
            {actions.ResetMapping, resetMapping},
            {actions.EdgeRefine, run(EdgeRefineOperation::Run)},
            {actions.RemoveFilters, [this] { RemoveSlotFramesOperation::Run(m_project, Frames::Filters); }},
            {actions.RemoveGobos, [this] { RemoveSlotFramesOperation::Run(m_project, Frames::Gobos); }},
            {actions.Patch, patch},
            {actions.Unpatch, run(UnpatchOperation::Run)},
            {actions.ClearPlotAdjustments, [this] { ResetTransformationOperation::Run(m_project, GetStandardView()); }},
            {actions.SelectAllByLayer, run(SelectByLayerOperation::Run)},
            {actions.SelectAllByTrussAdjacency, run(SelectAdjacentTrussOperation::Run)},
            {actions.SelectAllByClosestTruss, run(SelectByTrussOperation::Run)},
            {actions.SelectAllByFixtureType, run(SelectByFixtureTypeOperation::Run)},
            {actions.SelectAllByDrawingBlockName, run(SelectByDrawingBlockNameOperation::Run)},
            {actions.SelectAllMotionControlled, run(SelectMotionControlledOperation::Run)},
            {actions.SelectOnlyAnnotations, run(SelectOnlyAnnotationsOperation::Run)},
            {actions.Deselect, run(Selection::Clear)},
        });
}

bool SimulatorView::RunDialogAction(const UserAction& action) {
    using namespace Dialogs;
    const Application::UserActionSet& actions = m_environment.Actions;
    const WindowHandle owner = m_environment.Owner;
    const auto view = [this] { return EditingView(m_node, &m_labelMetrics, IsPaperMode()); };
    const auto number = [owner, &project = m_project](bool (*ask)(WindowHandle, Project&), void (*assign)(Project&)) {
        return [=, &project] {
            if (ask(owner, project))
                assign(project);
        };
    };

    return RunCommandFor(
        action, {
                    {actions.Transform, [&] { TransformDialog::Show(owner, view(), m_navigator.Target.Pivot); }},
                    {actions.Clone, [&] { CloneDialog::Show(owner, view(), m_navigator.Target.Pivot); }},
                    {actions.Align, [&] { AlignDialog::Show(owner, view()); }},
                    {actions.SpreadEven, [&] { SpreadEvenDialog::Show(owner, view()); }},
                    {actions.Unit, number(SequentialUnitDialog::Show, Selection::AssignSequentialUnits)},
                    {actions.Circuit, number(SequentialCircuitDialog::Show, Selection::AssignSequentialCircuits)},
                    {actions.Channel, number(SequentialChannelDialog::Show, NumberChannelsOperation::Run)},
                });
}

void SimulatorView::SetToolMode(ToolModes mode) {
    if (std::exchange(m_toolMode, mode) != mode)
        UpdateActionStates();
    UpdateNavigatorTarget(Retargeting::Reset);
}

void SimulatorView::MapToExtents() {
    const Box3f extent = GetExtent(true);
    if (!extent.Valid)
        return;

    // The directions that run to the right and upwards on each face, seen from outside.
    constexpr std::pair<Vector3f, Vector3f> Faces[] = {
        {{1, 0, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
    };
    const Vector3f forward = GetGeometry().GetForward();
    const Vector3f size = extent.GetSize();
    for (const auto& [right, up] : Faces) {
        const Vector3f outwards = Cross(right, up);
        if (forward.AngleTo(-outwards) < Core::Types::Pi / 4) {
            const Vector3f corner = extent.GetCenter() + (outwards - right - up) * size / 2;
            SetMaterialMappingTransformationOperation::Run(
                m_project, Matrix4f::FromAxes(right * size, up * size, outwards, corner));
            return;
        }
    }
}

UserAction* SimulatorView::ShowContextMenu(const Menu& menu) {
    const WindowHandle self = GetWindowHandle();
    UserAction* const chosen = menu.TrackPopupAtCursor(self);
    return self.Exists() ? chosen : nullptr;
}

} // namespace UI::Windows
