#pragma once

#include "Core/Windows/Layout/BoxLayout.h"
#include "Core/Windows/Window.h"
#include "Services/ApplicationHandler.h"
#include "Services/UserActionSet.h"
#include "UI/Support/Coordination/MainMenu.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Windows/Universes/ToolPaneWindow.h"

namespace Model::Base {
class Project;
}

namespace UI::Gx {
class RenderResources;
}

namespace UI::Support {
class ConsoleLink;
class ModelViewRegistry;
} // namespace UI::Support

namespace UI::Windows {

class PresentationHost;

/// The main window: the menu, the 3D view and, for a project with snapshots, their pane. The graphics, the views'
/// thread and the project exist exactly as long as it does, and its end is the end of the main thread's loop.
class PresentationWindow final : public Core::Windows::Window, private Application::ApplicationHandler {
public:
    /// Null when the user chooses no project, and after a failure, which `host` has been told of.
    static PresentationWindow* CreateAndShow(PresentationHost& host);

    explicit PresentationWindow(PresentationHost& host);
    ~PresentationWindow() override;

    Model::Base::Project& GetProject() const { return *m_project; }
    Application::UserActionSet& GetActions() { return m_actions; }
    const Support::MainMenu& GetMenu() const { return m_menu; }
    const Support::ModelViewRegistry& GetRegistry() const { return *m_registry; }
    WindowHandle GetSimulatorView() const { return m_simulatorView; }
    /// Null for a project without snapshots.
    WindowHandle GetSnapshotPane() const { return m_snapshotPane; }

    bool HandleUserAction(Core::Windows::UserAction& action) override;

private:
    /// In 96-dpi units.
    static constexpr Vector2i InitialSize{1024, 768};
    static constexpr int SnapshotPaneGap = 7;

    bool OnCreate(Core::Windows::WindowEvent& event) override;
    void OnFocusChanged(Core::Windows::WindowEvent& event) override;
    void UpdateUserActions(Core::Windows::WindowEvent& event, WindowHandle host) override;
    void OnSize(Core::Windows::WindowEvent& event, int width, int height) override;
    void OnDestroy(Core::Windows::WindowEvent& event) override;

    void ActivateApplication() override { BringToTop(); }
    void CloseApplication() override { Destroy(); }

    bool LoadProject();
    bool CreateSimulatorView();
    void CreateSnapshotPane();
    void StartVideoPlayers();

    String ChooseTitle() const;
    void ToggleSnapshotPane();
    void ShowRenderingSettings();
    void ShowUniverses();
    void ArrangeChildren();
    /// The view is then off the focus chain, so it has neither been offered an action nor asked for its actions'
    /// states.
    bool HasFocusOutsideTheView() const;
    bool OfferToTheView(Core::Windows::UserAction& action);

    PresentationHost& m_host;
    Gx::RenderResources* m_resources = nullptr;
    Ref<Support::ModelViewRegistry> m_registry;
    Support::ProjectCoordinator m_coordinator;
    std::unique_ptr<Model::Base::Project> m_project;
    Ref<Support::ConsoleLink> m_consoleLink;
    Application::UserActionSet m_actions;
    Support::MainMenu m_menu; ///< It goes before the actions that it shows.
    Core::Windows::BoxLayout m_rootBox{Core::Windows::Orientation::Vertical};
    std::unique_ptr<Core::WindowThread> m_viewThread;
    WindowHandle m_simulatorView;
    Core::Windows::BoxLayout* m_snapshotBox = nullptr;
    WindowHandle m_snapshotPane;
    ToolPaneWindow::Slots m_floatingPanes;
};

} // namespace UI::Windows
