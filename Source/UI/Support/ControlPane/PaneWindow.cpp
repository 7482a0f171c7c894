/*
 * Shows the options column beside a scrolling row of fixture windows, and sorts the selected
 * fixtures into those windows. UpdateFromSelection is the main path: it finds or makes a window
 * for each selected fixture, takes out those no longer selected, updates the wells and places the
 * pane anew. Later changes of value come through RequestRefresh, which marks the windows, and
 * RefreshWells, which reads those that are due.
 */
#include "UI/Support/ControlPane/PaneWindow.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "UI/Support/ControlPane/FixtureFeaturesCache.h"
#include "UI/Support/ControlPane/Homing.h"

#include <unordered_map>

namespace UI::Support {

using Model::Base::Fixture;
using Model::Base::ReadGuard;

ControlPane::PaneWindow::PaneWindow(GxUiSpace& space, ControlPane& pane)
    : GxUiWindow(space), m_pane(pane), m_options(*this, pane) {
    GxUiLayout& row = SetLayout(Orientations::Horizontal);
    row.AddWindow(m_options);
    row.AddWindow(m_scrollView, 1);
    m_scrollView.GetContent().SetLayout(Orientations::Horizontal);
}

void ControlPane::PaneWindow::SetExpanded(bool expanded) {
    m_scrollView.Visible = expanded;
    m_options.ShowExpanded(expanded);
    UpdatePlacement();
}

void ControlPane::PaneWindow::SetBounds(const Rect2i& bounds) {
    m_bounds = bounds;
    UpdatePlacement();
}

void ControlPane::PaneWindow::SetPaneHeight(int height) {
    m_paneHeight = std::min(height, m_bounds.GetHeight());
    UpdatePlacement();
}

// m_paneHeight keeps the wanted height while the bounds are too low: 300 in bounds of 200 shows
// 200, and 300 again once there is room.
void ControlPane::PaneWindow::UpdatePlacement() {
    constexpr int LeastRoom = 5;
    const int optionsWidth = m_options.Measure().x;
    if (m_bounds.GetWidth() < optionsWidth + LeastRoom || m_bounds.GetHeight() < LeastRoom) {
        SetRect({});
        return;
    }

    // A collapsed pane leaves the mouse to the picture that it has uncovered.
    const int height = std::min(m_paneHeight, m_bounds.GetHeight());
    const int width = optionsWidth + (IsExpanded() ? m_scrollView.GetWidthForHeight(height) : 0);
    // The pane stands at the bottom left of its bounds and grows upwards, which the drag in
    // OptionsWindow counts on.
    SetRect(
        Rect2i::FromSize({m_bounds.Left, m_bounds.Bottom - height}, {std::min(width, m_bounds.GetWidth()), height}));
}

// A new window takes the fixture as its model but does not contain it yet; the caller has to add
// it.
ControlPane::FixtureWindow& ControlPane::PaneWindow::FindOrAddWindow(const Fixture& fixture) {
    for (const auto& window : m_fixtureWindows) {
        if (window->CanAccept(fixture))
            return *window;
    }
    GxUiWindow& content = m_scrollView.GetContent();
    const FixtureFeatures& features = m_pane.GetFeaturesCache().Get(fixture);
    m_fixtureWindows.push_back(std::make_unique<FixtureWindow>(content, m_pane, fixture, features));
    content.GetLayout()->AddWindow(*m_fixtureWindows.back());
    return *m_fixtureWindows.back();
}

void ControlPane::PaneWindow::UpdateFromSelection() {
    const ReadGuard guard(m_pane.GetProject());
    // Kept for comparing addresses at the end. Some of these windows may be gone by then, so the
    // pointers must not be followed.
    std::vector<const FixtureWindow*> before;
    for (const auto& window : m_fixtureWindows)
        before.push_back(window.get());
    const auto dropEmptyWindows = [this] {
        std::erase_if(m_fixtureWindows, [](const auto& window) { return window->GetFixtures().empty(); });
    };
    // An empty window has no frame lists to compare, and would accept fixtures whose wheels differ
    // from those its wells were made for.
    dropEmptyWindows();

    std::unordered_map<const Fixture*, const FixtureWindow*> homes;
    Model::Base::FunctionVisitor<Fixture> visitor(
        [&](Fixture& fixture) {
            FixtureWindow& window = FindOrAddWindow(fixture);
            window.Add(fixture);
            homes[&fixture] = &window;
        },
        Model::Base::ProjectVisitor::FilterModes::Selected);
    m_pane.GetProject().Accept(visitor, /*objectsOnly=*/true);

    // A fixture that is no longer selected has no entry, so the lookup gives null and it leaves.
    // One that found another home leaves its old window.
    for (const auto& window : m_fixtureWindows)
        window->RemoveIf([&](const Fixture& fixture) { return homes[&fixture] != window.get(); });
    dropEmptyWindows();
    UpdateWells();

    GxUiWindow& content = m_scrollView.GetContent();
    content.SetRect(Rect2i::FromSize({}, content.Measure()));
    UpdatePlacement();
    // Wells that come or go move the others, so the pane starts again from the first.
    if (!std::ranges::equal(before, m_fixtureWindows, {}, {}, [](const auto& window) { return window.get(); }))
        ScrollToStart();
    m_options.SetCollapsible(!m_fixtureWindows.empty());
}

void ControlPane::PaneWindow::UpdateWells() {
    const ReadGuard guard(m_pane.GetProject());
    for (const auto& window : m_fixtureWindows)
        window->Update();
    m_options.SetActionsEnabled(std::ranges::any_of(m_fixtureWindows, &FixtureWindow::IsEnabled));
}

void ControlPane::PaneWindow::RequestRefresh() {
    for (const auto& window : m_fixtureWindows)
        window->RequestRefresh();
}

bool ControlPane::PaneWindow::RefreshWells() {
    bool refreshed = false;
    for (const auto& window : m_fixtureWindows) {
        // The lock is taken just for windows that are due, so a call with nothing to do goes
        // without it.
        if (window->IsRefreshDue()) {
            const ReadGuard guard(m_pane.GetProject());
            window->Refresh();
            refreshed = true;
        }
    }
    return refreshed;
}

void ControlPane::PaneWindow::ApplyToAllFixtures(Actions action) {
    if (m_fixtureWindows.empty())
        return;
    // One change spans all windows, and delivers its levels when it goes out of scope at the end.
    ManualChange change(m_pane);
    for (const auto& window : m_fixtureWindows)
        Homing(*window, action).Apply(change);
    RequestRefresh();
}

} // namespace UI::Support
