/*
 * Decides which scrollbars are needed, sizes the viewport and moves the content behind it. The
 * bars' positions are the only record of how far the view is scrolled: wheel, pan and bar input
 * change them, and the content's place is then derived from them. A new size of the content
 * arranges the whole view again.
 */
#include "UI/Support/Widgets/GxUiScrollView.h"

#include "UI/Support/Widgets/GxUiSlider.h"

namespace UI::Support {
namespace {

constexpr float PixelsPerWheelUnit = 10;

void PlaceScrollbar(GxUiScrollbar& bar, bool needed, const Rect2i& rect, int shownLength, int contentLength) {
    bar.Visible = bar.Enabled = needed;
    if (!needed)
        return;
    bar.ThumbFraction = GetShare(shownLength, contentLength);
    bar.SetRect(rect);
}

void ScrollByWheel(GxUiScrollbar& bar, int contentStart, float wheel, int overhang) {
    // Content at -40 with an overhang of 200 and a wheel of 3 gives (40 - 30) / 200 = 0.05. The
    // overhang is tested first because GetShare counts 0 / 0 as 1, which would send the bar to its
    // end.
    if (bar.Enabled && overhang > 0)
        bar.Position = GetShare(-contentStart - std::trunc(wheel * PixelsPerWheelUnit), overhang);
}

int GetContentStart(const GxUiScrollbar& bar, int overhang) {
    // A bar that is not needed keeps its position, but the content then sits at 0.
    return bar.Enabled ? -static_cast<int>(overhang * bar.Position + 0.5f) : 0;
}

} // namespace

// The position passed in does not last once the view has a valid rectangle, as the bars decide it.
// Before that, the rectangle is just stored.
void GxUiScrollView::ContentWindow::SetRect(const Rect2i& rect) {
    const bool resized = rect.GetSize() != GetRect().GetSize();
    GxUiWindow::SetRect(rect);
    if (!m_owner.GetRect().Valid)
        return;
    if (resized)
        m_owner.SetRect(m_owner.GetRect());
    else
        m_owner.UpdateContentPosition();
}

int GxUiScrollView::GetWidthForHeight(int height) const {
    // The bar's width is added only when the content is taller than the given height.
    return m_content.GetWidth() + (height < m_content.GetHeight() ? m_verticalBar.Measure().x : 0);
}

void GxUiScrollView::SetRect(const Rect2i& rect) {
    GxUiWindow::SetRect(rect);

    const Vector2i content = m_content.GetRect().GetSize();
    const Vector2i bars(m_verticalBar.Measure().x, m_horizontalBar.Measure().y);
    // Each bar takes room that can make the other necessary. With bars of 10 and content of 100 ×
    // 100, a view of 105 × 95 needs the vertical bar, which leaves a width of 95 and so calls for
    // the horizontal one too.
    const bool vertical = GetHeight() < content.y + (GetWidth() < content.x ? bars.y : 0);
    const bool horizontal = GetWidth() < content.x + (vertical ? bars.x : 0);
    const Vector2i shown = Max(rect.GetSize() - Vector2i(vertical ? bars.x : 0, horizontal ? bars.y : 0), {1, 1});

    m_viewport.SetRect(Rect2i::FromSize({}, shown));
    PlaceScrollbar(m_verticalBar, vertical, Rect2i::FromSize({shown.x, 0}, {bars.x, shown.y}), shown.y, content.y);
    PlaceScrollbar(m_horizontalBar, horizontal, Rect2i::FromSize({0, shown.y}, {shown.x, bars.y}), shown.x, content.x);
    UpdateContentPosition();
}

void GxUiScrollView::UpdateContentPosition() {
    const Vector2i overhang = GetOverhang();
    const Vector2i position(GetContentStart(m_horizontalBar, overhang.x), GetContentStart(m_verticalBar, overhang.y));
    const Rect2i rect = Rect2i::FromSize(position, m_content.GetRect().GetSize());
    // The base version is called by name, since the content's own SetRect would come back here.
    if (rect != m_content.GetRect())
        m_content.GxUiWindow::SetRect(rect);
}

bool GxUiScrollView::OnMouse(MouseKind kind, Vector2i, Vector2f wheel, Modifiers) {
    if (kind != MouseKind::Wheel && kind != MouseKind::PanGesture)
        return false;
    ScrollByWheel(m_verticalBar, m_content.GetRect().Top, wheel.y, GetOverhang().y);
    if (kind == MouseKind::PanGesture)
        ScrollByWheel(m_horizontalBar, m_content.GetRect().Left, wheel.x, GetOverhang().x);
    UpdateContentPosition();
    // The event counts as taken even at the end of the range, so it does not go on to a parent
    // that scrolls.
    return true;
}

void GxUiScrollView::ScrollToStart() {
    m_verticalBar.Position = m_horizontalBar.Position = 0;
    UpdateContentPosition();
}

} // namespace UI::Support
