/*
 * Pairs each change to the mouse with its undoing, using flags that `std::exchange` reads and sets
 * in one step, so repeated calls have no further effect.
 */
#include "UI/Support/Widgets/PointerCapture.h"

#include "Core/Windows/Desktop.h"
#include "Core/Windows/Window.h"

#include <utility>

namespace UI::Support {

void PointerCapture::Grab(Core::Windows::WindowHandle window) {
    m_window = window;
    if (!std::exchange(m_isGrabbed, true))
        window.GrabMouse();
}

void PointerCapture::SetUnbounded(bool unbounded) {
    if (std::exchange(m_isUnbounded, unbounded) == unbounded)
        return;
    // The window may be gone by now; the flag has changed all the same.
    if (Core::Windows::Window* window = Core::Windows::Window::FromHandle(m_window))
        unbounded ? window->BeginUnboundedMouseMove() : window->EndUnboundedMouseMove();
}

void PointerCapture::SetCursorHidden(bool hidden) {
    if (std::exchange(m_isCursorHidden, hidden) != hidden && !m_window.IsNull())
        Core::Windows::Desktop::ShowCursor(!hidden);
}

void PointerCapture::Release() {
    if (std::exchange(m_isGrabbed, false) && !m_window.IsNull())
        Core::Windows::WindowHandle::ReleaseMouse();
    // Both do nothing if their state was never taken, so `Release` may be called repeatedly.
    SetUnbounded(false);
    SetCursorHidden(false);
}

} // namespace UI::Support
