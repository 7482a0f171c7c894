/*
 * Runs the main window from start to end. `OnCreate` builds in order of dependence: graphics,
 * project, the view on a thread of its own, then the optional snapshot pane; `OnDestroy` takes
 * these down again and ends the main loop. In between, user actions are handled here or, while the
 * focus is outside the view, offered to it through `Invoke`. The checked state of the snapshots
 * action doubles as the record of whether the pane is shown.
 */
#include "UI/Windows/Main/PresentationWindow.h"

#include "Core/IO/File.h"
#include "Core/Windows/Desktop.h"
#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/RenderResources.h"
#include "Model/Base/Project/Media/VideoPlayer.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Services.h"
#include "UI/Dialogs/About/AboutDialog.h"
#include "UI/Support/Coordination/ConsoleLink.h"
#include "UI/Support/Coordination/ModelViewRegistry.h"
#include "UI/Windows/Main/PresentationHost.h"
#include "UI/Windows/Main/StartupProject.h"
#include "UI/Windows/Settings/RenderingSettingsWindow.h"
#include "UI/Windows/Simulator/SimulatorView.h"
#include "UI/Windows/Snapshots/SnapshotPane.h"

namespace UI::Windows {

using namespace Core::Windows;

PresentationWindow* PresentationWindow::CreateAndShow(PresentationHost& host) {
    if (!Desktop::Open()) {
        host.ReportFailure(Translate("MainWindow", "CannotCreateWindow"));
        return nullptr;
    }
    PresentationWindow* const window = Create(std::make_unique<PresentationWindow>(host), {}, "", WindowFlags::None,
                                              Default, Default, InitialSize.x, InitialSize.y);
    if (!window)
        return nullptr;

    // The title needs the project, which is loaded only in `OnCreate`, so the window is created
    // without one.
    window->SetText(window->ChooseTitle());
    window->SetMenu(&window->m_menu);
    host.SetHandler(window);
    window->Show();
    window->m_simulatorView.SetFocus();
    return window;
}

PresentationWindow::PresentationWindow(PresentationHost& host) : m_host(host) {
    m_menu.Build(m_actions);
    m_rootBox.SetSpacing(0);
}

// Defined here because the header only declares types such as `Project`, which `std::unique_ptr`
// must see complete to delete.
PresentationWindow::~PresentationWindow() = default;

bool PresentationWindow::OnCreate(WindowEvent&) {
    // This comes first because `OnDestroy` takes a null registry to mean that `OnCreate` was never
    // reached, and then reports the failure itself.
    m_registry = MakeRef<Support::ModelViewRegistry>(GetWindowHandle());
    SetProgramIcon();

    m_resources = m_host.InitializeGx();
    // No report here: `InitializeGx` and `LoadProject` have made their own, and a cancelled choice
    // deserves none.
    if (!m_resources || !LoadProject())
        return false;
    if (!CreateSimulatorView()) {
        m_host.ReportFailure(Translate("MainWindow", "CannotCreateView"));
        return false;
    }
    if (!m_project->Snapshots.IsEmpty())
        CreateSnapshotPane();
    StartVideoPlayers();
    return true;
}

bool PresentationWindow::LoadProject() {
    StartupProject startup = LoadStartupProject(*this);
    if (!startup.Failure.IsEmpty())
        m_host.ReportFailure(startup.Failure);
    // No project and no failure text means that the user cancelled, which ends the start silently.
    m_project = std::move(startup.Project);
    if (!m_project)
        return false;

    // Index 0 exists, because `LoadStartupProject` refuses a project without views.
    m_project->SimulatorViews.GetAt(0)->QualityInformation.Set(false, Model::Base::WithoutUndo);
    m_consoleLink = Support::ConsoleLink::Create(*Model::GetServices().CommunicationManager, *m_project, m_coordinator);
    return true;
}

bool PresentationWindow::CreateSimulatorView() {
    m_viewThread = Core::WindowThread::Create("Simulator views");
    if (!m_viewThread)
        return false;
    const SimulatorView::Environment environment{*m_resources, *Model::GetServices().Configuration, m_actions,
                                                 m_coordinator, m_consoleLink.Get()};
    SimulatorView* const view =
        SimulatorView::Create(*this, *m_viewThread, environment, *m_project->SimulatorViews.GetAt(0),
                              SimulatorView::InteractionLevels::Presentation);
    if (!view)
        return false;
    view->AlwaysShowsProjectInformation = true;
    // Kept as a handle, not a pointer, because the view belongs to another thread; its methods are
    // reached through `Invoke`.
    m_simulatorView = *view;
    m_rootBox.AddWindow(m_simulatorView, {0, 0}, {1, 1});
    return true;
}

void PresentationWindow::CreateSnapshotPane() {
    SnapshotPane* const pane = SnapshotPane::Create(*this, *m_project, m_coordinator);
    // The window can do without the pane. `m_snapshotBox` then stays null, which the other methods
    // read as having no snapshots.
    if (!pane)
        return;
    m_snapshotPane = *pane;
    m_snapshotBox = &m_rootBox.AddBoxLayout(Orientation::Vertical);
    m_snapshotBox->SetStretch({0, 0});
    m_snapshotBox->SetSpacing(0);
    m_snapshotBox->AddSpacer({0, SnapshotPaneGap});
    m_snapshotBox->AddWindow(m_snapshotPane, {0, SnapshotPane::Height}, {1, 0});
    pane->PlayFirst();
    // Must agree with the pane being visible, since `ToggleSnapshotPane` starts from this state.
    m_actions.Snapshots.SetChecked(true);
}

void PresentationWindow::StartVideoPlayers() {
    // The view already exists on its own thread, so the project is changed under its write guard.
    const Model::Base::Document::WriteGuard guard(*m_project);
    for (Model::Base::VideoPlayer& player : m_project->VideoPlayers) {
        // An empty playlist has no entry 0 to select, and a patched player is left as it is.
        if (!player.Playlist.IsEmpty() && !player.Patch.IsPatched())
            player.SelectEntry(0);
    }
}

String PresentationWindow::ChooseTitle() const {
    const Model::Base::Document::ReadGuard guard(*m_project);
    const String name = m_project->ProjectName.Get();
    // A project named "Foyer" gives "Foyer"; an unnamed one gives its file's path, or an empty
    // title if it has no file.
    return name.IsEmpty() && m_project->SourceFile ? m_project->SourceFile->Path() : name;
}

void PresentationWindow::OnFocusChanged(WindowEvent&) {
    // Passes the focus on only when the window itself has it. Acting on a child's focus would pull
    // it out of the snapshot pane.
    if (GetFocus() == GetWindowHandle())
        m_simulatorView.SetFocus();
}

void PresentationWindow::UpdateUserActions(WindowEvent& event, WindowHandle host) {
    Window::UpdateUserActions(event, host);
    // The view's commands act on the one view, so they stay as they are while the user works elsewhere, as in the
    // snapshot pane, and not only while the view has the focus.
    if (HasFocusOutsideTheView()) {
        // The handle is captured by value and looked up again on the view's thread; a view that
        // has gone gives null and is skipped.
        m_simulatorView.Invoke([view = m_simulatorView] {
            if (auto* simulatorView = dynamic_cast<SimulatorView*>(FromHandle(view)))
                simulatorView->UpdateActionStates();
        });
    }

    // Stays empty while there is no project, whose undo counts could not be read.
    std::optional<Application::UserActionSet::ProjectState> state;
    if (m_project) {
        state = {.CanUndo = m_project->GetUndo().GetUndoCount() > 0,
                 .CanRedo = m_project->GetUndo().GetRedoCount() > 0,
                 .HasSnapshots = m_snapshotBox != nullptr};
    }
    m_actions.UpdateEnabled(state);
}

// Actions are told apart by address, so `action` must be the very object in `m_actions`, not a
// copy.
bool PresentationWindow::HandleUserAction(UserAction& action) {
    if (&action == &m_actions.Exit)
        Destroy();
    else if (&action == &m_actions.Snapshots)
        ToggleSnapshotPane();
    else if (&action == &m_actions.RenderingSettings)
        ShowRenderingSettings();
    else if (&action == &m_actions.Universes)
        ShowUniverses();
    else if (&action == &m_actions.About)
        Dialogs::AboutDialog::Show(*this, m_resources->GetRenderer().GetAdapter());
    else
        return HasFocusOutsideTheView() && OfferToTheView(action);
    return true;
}

bool PresentationWindow::HasFocusOutsideTheView() const {
    return !m_simulatorView.IsNull() && !m_simulatorView.HasFocus();
}

bool PresentationWindow::OfferToTheView(UserAction& action) {
    bool taken = false;
    // `taken` is captured by reference and read right afterwards, so this relies on `Invoke`
    // waiting for the call to finish.
    m_simulatorView.Invoke([&, view = m_simulatorView] {
        if (Window* const simulatorView = FromHandle(view))
            taken = simulatorView->HandleUserAction(action);
    });
    return taken;
}

void PresentationWindow::ToggleSnapshotPane() {
    if (!m_snapshotBox)
        return;
    const bool wasShown = m_actions.Snapshots.IsChecked();
    m_actions.Snapshots.SetChecked(!wasShown);
    // The old checked state is the new hidden state: a pane that was shown is unchecked above and
    // hidden here.
    m_snapshotBox->SetHidden(wasShown);
    // The window's size has not changed, so no `OnSize` comes to lay out the children.
    ArrangeChildren();
}

void PresentationWindow::ShowRenderingSettings() {
    Model::Base::RenderingSettings& settings = *m_project->RenderingSettings.Get();
    // A window already open for these settings is raised, and a second one is opened only if there
    // is none.
    if (!m_registry->RenderingSettings.Raise(settings))
        RenderingSettingsWindow::Open(*this, settings, m_registry);
}

void PresentationWindow::ShowUniverses() {
    ToolPaneWindow::OpenUniversesPane(m_floatingPanes, {*this, *m_project, m_coordinator, *m_registry, *m_resources});
}

void PresentationWindow::OnSize(WindowEvent&, int, int) {
    ArrangeChildren();
}

void PresentationWindow::ArrangeChildren() {
    const bool showsOnlyTheView = !m_snapshotBox || m_snapshotBox->IsHidden();
    // The margin goes only when the view is alone in a maximized window; a visible snapshot pane
    // or a normal window keeps it.
    m_rootBox.SetMargin(showsOnlyTheView && GetPlacement().Maximized ? 0 : BoxLayout::RootMargin);
    const Vector2i size = GetClientSize();
    m_rootBox.Arrange(*this, 0, 0, size.x, size.y);
}

void PresentationWindow::OnDestroy(WindowEvent&) {
    if (const bool reachedOnCreate = m_registry != nullptr; !reachedOnCreate)
        m_host.ReportFailure(Translate("MainWindow", "CannotCreateWindow"));
    // Cleared first, so that no request reaches a window that is being taken down.
    m_host.SetHandler(nullptr);
    // The order matters: panes and view refer to the project and the graphics, so they go before
    // both. The console link was made from the project and goes before it too, and the view's
    // thread outlasts the view.
    ToolPaneWindow::CloseAll(m_floatingPanes);
    m_simulatorView.Destroy();
    m_snapshotPane.Destroy();
    m_consoleLink = nullptr;
    m_project.reset();
    m_viewThread.reset();
    m_host.ReleaseGx();
    Desktop::Quit();
}

} // namespace UI::Windows
