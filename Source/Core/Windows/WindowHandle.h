#pragma once

#include "Core/WindowPlacement.h"
#include "Core/Windows/WindowTypes.h"

#include <functional>

namespace Core::Windows {

/// Names a window by an id that is never used again, and is passed by value. Any thread may use one: queries read a
/// table and never wait, changes made off the main thread take effect a moment later, and once the window is gone they
/// all do nothing or give an empty result.
class WindowHandle {
public:
    constexpr WindowHandle() = default;
    constexpr explicit WindowHandle(std::uint64_t id) : m_id(id) {}

    constexpr std::uint64_t Id() const { return m_id; }
    constexpr bool IsNull() const { return m_id == 0; }
    constexpr bool operator==(const WindowHandle&) const = default;

    /// The window with the keyboard focus, and the one at a point of the screen. The second asks the main thread.
    static WindowHandle GetFocus();
    static WindowHandle AtPoint(Vector2i screenPosition);

    bool Exists() const;

    /// Destroys the window on its own thread, with its children and the windows that it owns, and deletes their
    /// objects. False when there was no such window.
    bool Destroy() const;

    /// Asks the window, a moment later, to close as if the user had.
    void PostClose() const;

    // Relations. A child has a parent; a top-level window may have an owner, which it stays above.

    WindowHandle GetParent() const;
    WindowHandle GetOwner() const;
    /// The top-level window that this one is or lies in.
    WindowHandle GetRoot() const;
    /// Whether `other` is this window or lies in it.
    bool Contains(WindowHandle other) const;

    // Calls on the window's own thread. None runs once the window is gone.

    /// Runs `call` later. While a modal window is open, calls for main-thread windows outside it wait until it closes.
    void PostInvoke(std::function<void()> call) const;
    /// Runs `call` now and waits for it. False when it did not run.
    bool Invoke(const std::function<void()>& call) const;
    /// As `Invoke`, for a call that may wait for the user: a window thread goes on with its frames meanwhile.
    bool InvokeModal(const std::function<void()>& call) const;

    // State.

    /// A top-level window's title, or a control's text. Off the main thread it is what was last set.
    String GetText() const;
    void SetText(const String& text) const;

    /// Whether it and all of its parents are shown.
    bool IsVisible() const;
    void SetVisible(bool visible) const;
    void Show() const { SetVisible(true); }
    void Hide() const { SetVisible(false); }

    bool IsEnabled() const;
    void SetEnabled(bool enabled) const;

    /// Puts it above its siblings. A top-level window is also restored and activated.
    void BringToTop() const;

    /// Asks for one `OnPaint`, however often it is called before that.
    void Invalidate() const;
    /// Paints a control at once and shows it, for a long task on the main thread that handles no events meanwhile.
    void PaintNow() const;

    // Focus and mouse.

    /// Whether it or a window inside it has the keyboard focus.
    bool HasFocus() const { return Contains(GetFocus()); }
    void SetFocus() const;

    /// Posts `OnDescendantNotify` to every parent, nearest first. A gain also has the user actions updated.
    void NotifyAncestors(bool gained) const;

    /// Sends all mouse events here, wherever the pointer is, until `ReleaseMouse`.
    void GrabMouse() const;
    static void ReleaseMouse();

    /// The cursor over the client area, until another is set.
    void SetCursor(Cursor cursor) const;

    /// Whether a movement in pixels is long enough to start a drag.
    bool ExceedsDragThreshold(Vector2i delta) const;

    // Geometry, in pixels.

    int GetDpi() const;
    float GetScale() const { return static_cast<float>(GetDpi()) / ReferenceDpi; }
    Font GetFont(bool bold = false) const { return {GetDpi(), bold}; }

    /// A length or size in 96-dpi units as pixels, rounded half away from zero.
    int ToPixels(int length) const;
    Vector2i ToPixels(Vector2i size) const { return {ToPixels(size.x), ToPixels(size.y)}; }

    /// In the parent's client area, or on the screen for a top-level window, whose decorations are not counted.
    Rect2i GetBounds() const;
    Rect2i GetScreenBounds() const;
    void Move(int x, int y, int width, int height) const;
    void Move(const Rect2i& bounds) const { Move(bounds.Left, bounds.Top, bounds.GetWidth(), bounds.GetHeight()); }

    /// Without the border, the menu bar, the scroll bar and the status bar.
    Vector2i GetClientSize() const;
    Rect2i GetClientArea() const { return Rect2i::FromSize({}, GetClientSize()); }
    Vector2i ClientToScreen(Vector2i position) const;
    Vector2i ScreenToClient(Vector2i position) const { return position - ClientToScreen({}); }

    WindowPlacement GetPlacement() const;
    /// Fits the rectangle into the nearest work area, and maximises only a window that needed no fitting.
    void SetPlacement(const WindowPlacement& placement) const;

    // The desktop's dialogs, which this window owns unless it is null. They give false, and change nothing, when the
    // user cancels. A filter is a row of descriptions and patterns that each end in '#': "Images#*.png;*.jpg#".

    bool ChooseOpenFile(const String& title, const String& filter, String& path) const;
    bool ChooseSaveFile(const String& title, const String& filter, const String& defaultExtension, String& path) const;
    /// The colour keeps its alpha.
    bool ChooseColor(Color& color) const;
    /// A question is answered with yes or no. Without a display the text goes to standard error.
    bool ShowMessage(const String& title, const String& text, MessageKind kind) const;

private:
    std::uint64_t m_id = 0;
};

} // namespace Core::Windows
