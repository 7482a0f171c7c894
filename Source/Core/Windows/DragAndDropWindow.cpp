/*
 * Owns the drag that a window has started, and turns its mouse input into moves, a drop or a
 * cancellation.
 */
#include "Core/Windows/DragAndDropWindow.h"

namespace Core::Windows {

bool DragAndDropWindow::StartDrag(std::unique_ptr<DragAndDrop>&& drag) {
    if (m_drag || !drag)
        return false;
    m_drag = std::move(drag);
    m_drag->Start(GetWindowHandle());
    return true;
}

bool DragAndDropWindow::FeedDrag(const Platform::Desktop::MouseInput& input) {
    if (!m_drag || (input.Kind != MouseKind::LeftUp && input.Kind != MouseKind::Move))
        return false;
    const Vector2i position = FromPlatform(input.ScreenPosition);
    // The member is emptied before the call, which may destroy this window. A move without the
    // left button means that the release went unseen, and cancels the drag.
    if (input.Kind == MouseKind::LeftUp)
        std::exchange(m_drag, nullptr)->Drop(position);
    else if (input.LeftButtonDown)
        std::shared_ptr(m_drag)->Move(position);
    else
        CancelDrag();
    return true;
}

void DragAndDropWindow::CancelDrag() {
    if (const auto drag = std::exchange(m_drag, nullptr))
        drag->Cancel();
}

} // namespace Core::Windows
