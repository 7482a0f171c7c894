/*
 * Declares the window that holds the row of tiles and also serves as the content of a scroll
 * frame. The frame drives it through the two scroll overrides, while the window overrides handle
 * focus, mouse and painting. The content base is private, so outside callers cannot treat the view
 * as scroll content; Create makes that link itself.
 */
#pragma once

#include "Core/Windows/Controls/ScrollWindow.h"
#include "UI/Windows/Snapshots/SnapshotPane.h"

#include <optional>
#include <vector>

namespace Model::Base {
class Snapshot;
}

namespace UI::Windows {

/// The tiles of the snapshot pane. It is as wide as all of them, and scrolls by moving within its frame.
class SnapshotPane::ContentView final : public Core::Windows::Window,
                                        private Core::Windows::Controls::ScrollWindow::Content {
public:
    using Rect2i = Core::Windows::Rect2i;

    // Returns null when the window cannot be created.
    static ContentView* Create(Core::Windows::Controls::ScrollWindow& frame, Model::Base::Project& project,
                               Support::SnapshotPlayback& playback);

    ContentView(Core::Windows::Controls::ScrollWindow& frame, Model::Base::Project& project,
                Support::SnapshotPlayback& playback);
    ~ContentView() override;

    void PlayFirst();

    /// The tile that was last pressed, whatever plays by now.
    std::optional<std::size_t> GetSelectedIndex() const { return m_selected; }

private:
    struct ContentItem {
        Model::Base::Snapshot* Snapshot; ///< Null for the tile of live input.
        String Label;
        // Null when there is nothing to paint above the label.
        Ref<Image> Picture;
    };

    static std::vector<ContentItem> BuildItems(Model::Base::Project& project);

    int GetTilesWidth() const;
    Rect2i GetTileArea(std::size_t index) const;
    std::optional<std::size_t> FindTile(Vector2i position) const;
    void Arrange();
    void Activate(const ContentItem& item);
    void PaintTile(Core::Windows::PaintContext& context, std::size_t index) const;

    void OnScrollAreaChanged(const Rect2i& area) override;
    void SetScrollPosition(int position) override;

    void OnFocusChanged(Core::Windows::WindowEvent& event) override;
    void OnMouse(Core::Windows::WindowEvent& event, Core::Windows::MouseKind kind, Vector2i position, Vector2f wheel,
                 Core::Windows::Modifiers modifiers) override;
    void OnPaint(Core::Windows::WindowEvent& event, Core::Windows::PaintContext& context) override;

    Core::Windows::Controls::ScrollWindow& m_frame;
    Support::SnapshotPlayback& m_playback;
    // Fixed for the life of the view, so indexes such as m_selected stay valid.
    const std::vector<ContentItem> m_items;
    // Empty until the first press on a tile or a call of PlayFirst.
    std::optional<std::size_t> m_selected;
    // As the frame last reported it, in the coordinates in which this window is moved.
    Rect2i m_frameArea;
    int m_scrollPosition = 0;
};

} // namespace UI::Windows
