/*
 * Hosts the snapshots' content in a horizontal scroll window that fills the pane. The pane creates
 * the playback in its constructor and hands it to the content once the window is being created.
 */
#include "UI/Windows/Snapshots/SnapshotPane.h"

#include "UI/Support/Playback/SnapshotPlayback.h"
#include "UI/Windows/Snapshots/SnapshotPaneContentView.h"

namespace UI::Windows {

using Core::Windows::WindowEvent;
using Core::Windows::WindowFlags;

SnapshotPane* SnapshotPane::Create(WindowHandle parent, Model::Base::Project& project,
                                   Support::ProjectCoordinator& coordinator) {
    return Window::Create(std::make_unique<SnapshotPane>(project, coordinator), parent, {},
                          WindowFlags::Child | WindowFlags::Borderless | WindowFlags::WindowColor);
}

SnapshotPane::SnapshotPane(Model::Base::Project& project, Support::ProjectCoordinator& coordinator)
    : m_project(project), m_playback(Support::SnapshotPlayback::Create(project, coordinator)) {}

SnapshotPane::~SnapshotPane() = default;

// Needs a successful OnCreate, which is what sets the content.
void SnapshotPane::PlayFirst() {
    m_content->PlayFirst();
}

bool SnapshotPane::OnCreate(WindowEvent&) {
    constexpr bool Horizontal = true;
    m_scrollWindow = Core::Windows::Controls::ScrollWindow::Create(*this, Horizontal);
    if (m_scrollWindow)
        m_content = ContentView::Create(*m_scrollWindow, m_project, *m_playback);
    // Without a scroll window no content is made either, so this one test reports both failures.
    return m_content != nullptr;
}

void SnapshotPane::OnSize(WindowEvent&, int width, int height) {
    // Sizes only the scroll window; the content is its child.
    m_scrollWindow->Move(0, 0, width, height);
}

} // namespace UI::Windows
