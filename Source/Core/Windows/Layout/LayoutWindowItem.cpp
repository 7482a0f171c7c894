/*
 * Connects a layout to one window: it reports the window's given size in pixels, or nothing while
 * hidden, and moves the window to the place it is handed.
 */
#include "Core/Windows/Layout/LayoutWindowItem.h"

namespace Core::Windows {

LayoutWindowItem::LayoutWindowItem(WindowHandle window, Vector2i size, Vector2i stretch, LayoutAlignment alignment)
    : LayoutItem(stretch), m_window(window), m_size(size), m_alignment(alignment) {}

void LayoutWindowItem::SetHidden(bool hidden) {
    LayoutItem::SetHidden(hidden);
    m_window.SetVisible(!hidden);
}

Vector2i LayoutWindowItem::MeasureContent(WindowHandle window) {
    return IsHidden() ? Vector2i() : window.ToPixels(m_size);
}

void LayoutWindowItem::Place(WindowHandle, Vector2i position, Vector2i size) {
    m_rectangle = Rect2i::FromSize(position, size);
    // m_rectangle keeps the whole area even when the window is centred in it: 20 measured pixels
    // in a height of 30 start 5 lower.
    if (m_alignment == LayoutAlignment::CenterVertically && m_measured.y < size.y) {
        position.y += (size.y - m_measured.y) / 2;
        size.y = m_measured.y;
    }
    m_window.Move(position.x, position.y, size.x, size.y);
}

} // namespace Core::Windows
