#pragma once

#include "Core/Windows/DragAndDrop.h"

#include <memory>

namespace Core::Windows {

/// A window's part in drags, as their source and as their target. All of it runs on the window's own thread, and
/// positions are in its client area.
class DragAndDropWindow {
public:
    virtual WindowHandle GetWindowHandle() const = 0;

    virtual DropEffect DragQuery(DragAndDrop&, Vector2i /*position*/) { return DropEffect::Refused; }
    virtual void Drop(DragAndDrop&, Vector2i /*position*/) {}
    /// The drag has moved on or is over; it also follows a drop.
    virtual void DragLeave() {}

    /// Starts a drag while the left button is down. Until its release, moves go to the drag and not to `OnMouse`.
    /// False, and the caller keeps `drag`, when this window runs one already.
    bool StartDrag(std::unique_ptr<DragAndDrop>&& drag);
    bool IsDragging() const { return m_drag != nullptr; }

protected:
    ~DragAndDropWindow() = default;

    /// True when a running drag has taken the event. The window may be gone afterwards.
    bool FeedDrag(const Platform::Desktop::MouseInput& input);

    /// Ends a running drag as refused.
    void CancelDrag();

private:
    /// Shared only with the call that is moving it, which may outlast the window.
    std::shared_ptr<DragAndDrop> m_drag;
};

} // namespace Core::Windows
