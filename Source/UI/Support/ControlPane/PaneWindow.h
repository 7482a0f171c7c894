#pragma once

#include "UI/Support/ControlPane/FixtureWindow.h"
#include "UI/Support/ControlPane/OptionsWindow.h"
#include "UI/Support/Widgets/GxUiScrollView.h"

namespace UI::Support {

/// The pane's root: the options column, and beside it a scrolling row with a window for each group of like fixtures.
/// Its operations take the document lock themselves.
class ControlPane::PaneWindow final : public GxUiWindow {
public:
    PaneWindow(GxUiSpace& space, ControlPane& pane);

    std::span<const std::unique_ptr<FixtureWindow>> GetFixtureWindows() const { return m_fixtureWindows; }

    bool IsExpanded() const { return m_scrollView.Visible; }
    void SetExpanded(bool expanded);

    /// Shows the first wells of the first fixture window.
    void ScrollToStart() { m_scrollView.ScrollToStart(); }

    /// The part of the view that the pane may cover.
    void SetBounds(const Rect2i& bounds);
    void SetPaneHeight(int height);

    /// Groups the selected fixtures. A window stays for as long as one of its fixtures does.
    void UpdateFromSelection();

    /// Has the wells read everything again, and enables those that may be used.
    void UpdateWells();

    /// Marks the values that the wells show as out of date.
    void RequestRefresh();

    /// Reads those values again, except in a window that the user is busy with. False when it read none.
    bool RefreshWells();

    void ApplyToAllFixtures(Actions action);

    /// Its options column and its fixture windows are drawn; the rest of it shows the view.
    bool IsSolidAt(Vector2i) const override { return false; }

private:
    FixtureWindow& FindOrAddWindow(const Model::Base::Fixture& fixture);
    void UpdatePlacement();

    ControlPane& m_pane;
    OptionsWindow m_options;
    GxUiScrollView m_scrollView{this};
    std::vector<std::unique_ptr<FixtureWindow>> m_fixtureWindows;
    Rect2i m_bounds;
    int m_paneHeight = 300;
};

} // namespace UI::Support
