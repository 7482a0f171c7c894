/*
 * Bounds a scroll position and passes it first to the scroll bar and then to the content; range
 * changes, bar movements and relative scrolls all meet in `ScrollTo`.
 */
#include "Core/Windows/Controls/ScrollWindow.h"

#include <algorithm>

namespace Core::Windows::Controls {

ScrollWindow* ScrollWindow::Create(WindowHandle parent, bool horizontal) {
    const WindowFlags bar = horizontal ? WindowFlags::HorizontalScrollBar : WindowFlags::VerticalScrollBar;
    return Window::Create(std::make_unique<ScrollWindow>(), parent, {}, WindowFlags::Child | bar);
}

void ScrollWindow::SetRange(int maximum, int page) {
    m_maximum = maximum;
    m_page = page;
    ScrollTo(m_position);
}

void ScrollWindow::ScrollTo(int position) {
    // With a maximum of 99 and a page of 20 this gives 80, so 80 to 99 is in view at the end.
    const int last = std::max(0, m_maximum - m_page + 1);
    m_position = std::clamp(position, 0, last);
    SetScrollBar(last, m_page, m_position);
    if (m_content)
        m_content->SetScrollPosition(m_position);
}

void ScrollWindow::OnSize(WindowEvent&, int, int) {
    if (m_content)
        m_content->OnScrollAreaChanged(GetClientArea());
}

} // namespace Core::Windows::Controls
