/*
 * Fills context menus from the application's shared actions and runs what the user picks, and
 * starts dragging the selection or shows details about it. The action menus share one course:
 * refresh the action states, add the actions that are claimed, show the menu and hand the choice
 * back to the view. The refresh has to come first, because the claims decide what is listed. The
 * record menu differs, as its entries come from the communication manager and each has a command
 * of its own. It must therefore stay alive until that command has run.
 */
#include "UI/Windows/Simulator/SimulatorViewNavigatorHandler.h"

#include "Communication/Base/Manager.h"
#include "Core/Windows/Menu.h"
#include "Model/Base/Project/Project.h"
#include "Model/Operations/Selecting/SelectionQueries.h"
#include "Model/Services.h"
#include "Services/UserActionSet.h"
#include "UI/Dialogs/Editing/InsertionPointDialog.h"
#include "UI/Dialogs/RecordCue/RecordCueDialog.h"
#include "UI/Support/Coordination/ViewMenu.h"
#include "UI/Support/Dragging/SelectablesDragAndDrop.h"
#include "UI/Windows/Information/InformationWindow.h"

namespace UI::Windows {

using namespace Core::Windows;

namespace {

using ActionList = std::initializer_list<UserAction*>;

/// Returns whether there were any.
bool AddAvailable(Menu& menu, ActionList actions) {
    // Unclaimed actions are left out altogether instead of being shown as disabled.
    for (UserAction* action : actions) {
        if (action->IsClaimed())
            menu.AddAction(*action);
    }
    return std::ranges::any_of(actions, &UserAction::IsClaimed);
}

bool AddAvailableSubMenu(Menu& menu, const String& title, ActionList actions) {
    // The claims are checked before AddSubMenu is called, otherwise a submenu with nothing in it
    // would appear.
    return std::ranges::any_of(actions, &UserAction::IsClaimed) && AddAvailable(menu.AddSubMenu(title), actions);
}

// A separator follows a group only if the group added something, so empty groups leave no double
// lines. Properties is added unconditionally at the end, which means that no separator can be the
// last entry.
void AddEditingActions(Menu& menu, Application::UserActionSet& actions) {
    if (AddAvailable(menu, {&actions.Clone, &actions.Replace, &actions.Delete}))
        menu.AddSeparator();
    if (AddAvailable(menu, {&actions.Group, &actions.BreakGroup, &actions.Transform, &actions.Align,
                            &actions.SpreadEven, &actions.ClearPlotAdjustments}))
        menu.AddSeparator();

    bool added = AddAvailable(menu, {&actions.MapMaterial, &actions.EdgeRefine});
    // The compound assignment makes every call run. A short-circuiting "or" would skip the later
    // groups as soon as an earlier one had added an entry.
    added |= AddAvailableSubMenu(menu, Translate("SimulatorView", "Sequential"),
                                 {&actions.Unit, &actions.Circuit, &actions.Patch, &actions.Channel});
    added |= AddAvailable(menu, {&actions.Focus, &actions.RemoveFilters, &actions.RemoveGobos, &actions.Unpatch});
    if (added)
        menu.AddSeparator();
    menu.AddAction(actions.Properties);
}

} // namespace

void SimulatorViewNavigatorHandler::RunMenu(const Menu& menu) {
    // A menu closed without a choice gives null, and nothing is handled.
    if (UserAction* action = m_view.ShowContextMenu(menu))
        m_view.HandleUserAction(*action);
}

void SimulatorViewNavigatorHandler::FillChangeMenu(Menu& menu, Application::UserActionSet& actions) {
    AddAvailableSubMenu(menu, Translate("SimulatorView", "SelectAllActionGroup"),
                        {&actions.SelectAllByLayer, &actions.SelectAllByTrussAdjacency,
                         &actions.SelectAllByClosestTruss, &actions.SelectAllByFixtureType,
                         &actions.SelectAllByDrawingBlockName, &actions.SelectAllMotionControlled});
    AddAvailableSubMenu(menu, Translate("SimulatorView", "SelectOnlyActionGroup"), {&actions.SelectOnlyAnnotations});
    AddAvailable(menu, {&actions.Deselect});
}

// Tool modes other than these two add nothing, which is why ShowModifyMenu tests for an empty menu
// before showing it. In the normal mode there is at least Properties.
void SimulatorViewNavigatorHandler::FillModifyMenu(Menu& menu, Application::UserActionSet& actions,
                                                   SimulatorView::ToolModes mode) {
    if (mode == SimulatorView::ToolModes::MaterialMapping)
        AddAvailable(menu, {&actions.MapMappingToExtents, &actions.ResetMapping});
    else if (mode == SimulatorView::ToolModes::Normal)
        AddEditingActions(menu, actions);
}

void SimulatorViewNavigatorHandler::ShowChangeMenu() {
    m_view.UpdateActionStates();
    Menu menu;
    FillChangeMenu(menu, m_environment.Actions);
    RunMenu(menu);
}

void SimulatorViewNavigatorHandler::ShowModifyMenu() {
    m_view.UpdateActionStates();
    Menu menu;
    FillModifyMenu(menu, m_environment.Actions, m_view.m_toolMode);
    if (!menu.IsEmpty())
        RunMenu(menu);
}

void SimulatorViewNavigatorHandler::ShowViewMenu() {
    m_view.UpdateActionStates();
    Menu menu;
    Support::AddViewActions(menu, m_environment.Actions);
    RunMenu(menu);
}

// Builds a menu that owns everything its commands need. The commands refer to elements of Entries
// and are found by the address of their action in Actions, so neither may be changed or moved
// after this, and the menu must outlive the call of a command. The manager is held by reference
// too.
std::unique_ptr<SimulatorViewNavigatorHandler::RecordMenu>
SimulatorViewNavigatorHandler::CreateRecordMenu(Communication::Base::Manager& manager, WindowHandle owner) {
    auto menu = std::make_unique<RecordMenu>();
    menu->Entries = manager.GetCueRecorderEntries();
    const auto add = [&menu](const String& text, bool enabled, std::function<void()> command) {
        menu->Menu.AddAction(menu->Actions.emplace_back(text, enabled));
        menu->Commands[&menu->Actions.back()] = std::move(command);
    };

    for (const auto& entry : menu->Entries) {
        const String record = Format(Translate("SimulatorView", "RecordIn"), entry.Name);
        // An entry without options records at once with an empty choice. One with options gets two
        // dots after its text and opens the dialog instead.
        if (entry.CanRecord && entry.Options.empty())
            add(record, true, [&manager, &entry] { manager.RecordCue(entry.Id, {}); });
        else if (entry.CanRecord)
            add(record + "..", true,
                [&manager, &entry, owner] { Dialogs::RecordCueDialog::Show(owner, manager, entry); });
        // Clearing is independent of recording: an entry may offer both, one or neither. Here a
        // command that is unavailable for the moment is listed as disabled.
        if (entry.CanClear) {
            add(Format(Translate("SimulatorView", "ClearIn"), entry.Name), entry.IsClearEnabled,
                [&manager, &entry] { manager.ClearCue(entry.Id); });
        }
    }
    return menu;
}

void SimulatorViewNavigatorHandler::ShowRecordMenu() {
    // Without a communication manager no menu is shown at all.
    if (Communication::Base::Manager* manager = Model::GetServices().CommunicationManager) {
        const auto menu = CreateRecordMenu(*manager, m_view.GetWindowHandle());
        // The pointer returned is the address of one of the menu's own actions and thus a key of
        // Commands. The menu is still held here while the command runs.
        if (const UserAction* chosen = m_view.ShowContextMenu(menu->Menu))
            menu->Commands.at(chosen)();
    }
}

void SimulatorViewNavigatorHandler::StartSelectionDrag(DragAndDrop::DropHandler& handler) {
    if (m_environment.Owner.IsNull())
        return;

    using Support::SelectablesDragAndDrop;
    auto drag = SelectablesDragAndDrop::Create(m_project, SelectablesDragAndDrop::LayerModes::Used, true);
    // The handler is set while the drag is still owned here, since StartDrag takes it over.
    drag->SetHandler(&handler);
    m_view.StartDrag(std::move(drag));
}

void SimulatorViewNavigatorHandler::ShowSelectionInformation() {
    String text;
    {
        // The guard covers just the gathering of the text. It is released before the window opens,
        // so reading the text does not hold up changes to the project.
        const Model::Base::ReadGuard guard(m_project);
        text = Model::Operations::GetSelectionInformationOperation::Run(m_project).GetText();
    }
    InformationWindow::Show(m_view.GetWindowHandle(), text);
}

void SimulatorViewNavigatorHandler::ShowInsertionPoint() {
    // Takes back the offer that the drop target makes after placing new objects; it is gone even
    // if the dialog changes nothing.
    m_view.m_offersInsertionPoint = false;
    Dialogs::InsertionPointDialog::Show(m_environment.Owner, {m_view.m_node, nullptr, false});
}

void SimulatorViewNavigatorHandler::TogglePaper() {
    m_view.UpdateNavigatorTarget(SimulatorView::Retargeting::Reset);
}

void SimulatorViewNavigatorHandler::ExitMode() {
    m_view.SetToolMode(SimulatorView::ToolModes::Normal);
}

} // namespace UI::Windows
