#pragma once

#include "Core/Windows/WindowHandle.h"

namespace UI::Support {

/// What a drag holds of the mouse. It gives back exactly what it took, at the latest when it goes. For the window's
/// own thread.
class PointerCapture final {
public:
    PointerCapture() = default;
    ~PointerCapture() { Release(); }
    PointerCapture(const PointerCapture&) = delete;
    PointerCapture& operator=(const PointerCapture&) = delete;

    void Grab(Core::Windows::WindowHandle window);
    bool IsGrabbed() const { return m_isGrabbed; }

    /// Lets the moves of a grabbed mouse go on beyond the screen's edge.
    void SetUnbounded(bool unbounded);
    bool IsUnbounded() const { return m_isUnbounded; }

    void SetCursorHidden(bool hidden);

    void Release();

private:
    Core::Windows::WindowHandle m_window;
    bool m_isGrabbed = false;
    bool m_isUnbounded = false;
    bool m_isCursorHidden = false;
};

} // namespace UI::Support
