#pragma once

#include "Core/Windows/Window.h"

namespace Core::Windows::Controls {
class ScrollWindow;
}

namespace Model::Base {
class Project;
}

namespace UI::Support {
class ProjectCoordinator;
class SnapshotPlayback;
} // namespace UI::Support

namespace UI::Windows {

/// The strip under the 3D view from which the user chooses what plays: a tile for each snapshot, and one for live input
/// alone. Playback ends with the pane. It lives on the main thread.
class SnapshotPane final : public Core::Windows::Window {
public:
    class ContentView;

    /// With its scroll bar, in 96-dpi units.
    static constexpr int Height = 127;

    static SnapshotPane* Create(WindowHandle parent, Model::Base::Project& project,
                                Support::ProjectCoordinator& coordinator);

    SnapshotPane(Model::Base::Project& project, Support::ProjectCoordinator& coordinator);
    ~SnapshotPane() override;

    /// Selects the first tile and plays its snapshot.
    void PlayFirst();

    Support::SnapshotPlayback& GetPlayback() const { return *m_playback; }
    ContentView& GetContentView() const { return *m_content; }

private:
    bool OnCreate(Core::Windows::WindowEvent& event) override;
    void OnSize(Core::Windows::WindowEvent& event, int width, int height) override;

    Model::Base::Project& m_project;
    Ref<Support::SnapshotPlayback> m_playback;
    Core::Windows::Controls::ScrollWindow* m_scrollWindow = nullptr;
    ContentView* m_content = nullptr;
};

} // namespace UI::Windows
