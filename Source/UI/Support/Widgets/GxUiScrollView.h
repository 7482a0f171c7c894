#pragma once

#include "UI/Support/Widgets/GxUiScrollbar.h"

namespace UI::Support {

/// Shows a part of a content window, with the scrollbars that it needs.
class GxUiScrollView final : public GxUiWindow, private GxUiScrollbarHandler {
public:
    explicit GxUiScrollView(GxUiWindow* parent) : GxUiWindow(parent) {}

    /// The owner puts its windows into this one and sets its size; the scroll view places it.
    GxUiWindow& GetContent() { return m_content; }

    /// The width that shows all of the content's, with a vertical bar if this height needs one.
    int GetWidthForHeight(int height) const;

    /// Places the content by the positions of the bars.
    void UpdateContentPosition();

    /// Shows the content's top left corner.
    void ScrollToStart();

    void SetRect(const Rect2i& rect) override;
    bool OnMouse(MouseKind kind, Vector2i point, Vector2f wheel, Modifiers modifiers) override;
    /// Only its bars and its content are drawn, so the room that the content leaves is see-through.
    bool IsSolidAt(Vector2i) const override { return false; }

private:
    class Viewport final : public GxUiWindow {
    public:
        explicit Viewport(GxUiScrollView& owner) : GxUiWindow(&owner, Clipping::On) {}

        bool IsSolidAt(Vector2i) const override { return false; }
    };

    /// Has the scroll view arranged again when its size changes.
    class ContentWindow final : public GxUiWindow {
    public:
        explicit ContentWindow(GxUiScrollView& owner) : GxUiWindow(&owner.m_viewport), m_owner(owner) {}

        void SetRect(const Rect2i& rect) override;
        bool IsSolidAt(Vector2i) const override { return false; }

    private:
        GxUiScrollView& m_owner;
    };

    /// By how much the content is larger than the viewport.
    Vector2i GetOverhang() const { return m_content.GetRect().GetSize() - m_viewport.GetRect().GetSize(); }

    void OnScrollbarChanged(GxUiScrollbar&) override { UpdateContentPosition(); }

    Viewport m_viewport{*this};
    ContentWindow m_content{*this};
    GxUiScrollbar m_verticalBar{this, Orientations::Vertical, *this};
    GxUiScrollbar m_horizontalBar{this, Orientations::Horizontal, *this};
};

} // namespace UI::Support
