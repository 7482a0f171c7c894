#pragma once

#include "Core/Concurrency/WindowThread.h"
#include "Core/Windows/DragAndDropWindow.h"
#include "Core/Windows/WindowHandle.h"

#include <chrono>
#include <concepts>
#include <map>
#include <memory>

namespace Platform::Desktop {
class Painter;
class Peer;
struct PeerSetup;
} // namespace Platform::Desktop

namespace Core::Windows {

class Menu;
class PaintContext;
class UserAction;

/// What an operation of a window is handed. One that leaves the event to the toolkit clears `Handled`.
struct WindowEvent {
    WindowHandle Receiver;
    bool Handled = true;
};

/// The base of every window. The object belongs to one thread, on which all of its operations are called and its own
/// functions are used; those of its handle are for any thread.
///
/// A creation call takes the object over, and `Destroy` deletes it after its children. Since most calls into other code
/// can end in that, keep a copy of the handle and ask `Exists` before going on.
class Window : public WindowHandle, public DragAndDropWindow, private WindowThread::FrameHandler {
public:
    /// For a coordinate or a length that the desktop may choose.
    static constexpr int Default = -1;

    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The object, for use on its own thread only; null once its destruction has begun.
    static Window* FromHandle(WindowHandle handle);

    /// Makes a window on the calling thread and gives its object back, or null on failure. A child is shown at once
    /// and its size is in pixels. A top-level window is owned by `parent` and stays hidden until `Show`; its size is in
    /// 96-dpi units.
    template <std::derived_from<Window> Type>
    static Type* Create(std::unique_ptr<Type> window, WindowHandle parent, const String& title, WindowFlags flags,
                        int x = Default, int y = Default, int width = Default, int height = Default) {
        Type* const object = window.get();
        return CreateOnCurrentThread(std::move(window), {parent, title, flags, {x, y}, {width, height}}) ? object
                                                                                                         : nullptr;
    }

    /// Makes a window on `thread`, which calls its `OnFrame` from then on. As a child it has no border.
    template <std::derived_from<Window> Type>
    static Type* CreateOnWindowThread(std::unique_ptr<Type> window, WindowThread& thread, WindowHandle parent,
                                      const String& title, WindowFlags flags) {
        Type* const object = window.get();
        return CreateOnThread(std::move(window), thread, {parent, title, flags}) ? object : nullptr;
    }

    /// Shows a dialog on the main thread, whichever thread asks, and returns when it has closed and its object is gone.
    /// False when it could not be made. The size is in 96-dpi units.
    static bool ShowModal(std::unique_ptr<Window> window, WindowHandle owner, const String& title, WindowFlags flags,
                          int width, int height);

    /// Closes a modal window once the event in hand is over.
    void EndModal() { m_modalEnd = true; }
    bool IsModal() const;

    WindowHandle GetWindowHandle() const final { return *this; }
    WindowFlags GetFlags() const { return m_flags; }
    static Font GetDpiFont(int dpi, bool bold) { return {dpi, bold}; }

    /// `function` gives the least client size in pixels. It is asked now, and again when the DPI changes.
    void SetMinimumSizeFunction(std::function<Vector2i()> function);
    /// Asks the function again, and enlarges a window that is too small, as far as the work area allows.
    void ApplyMinimumSize();

    /// Calls `OnTimer` every `period` until `KillTimer`. A timer with the same id is replaced.
    void SetTimer(int id, std::chrono::milliseconds period);
    void KillTimer(int id);

    /// While this is on, the pointer is kept where it was, and the positions of moves go on beyond the screen's edge.
    void BeginUnboundedMouseMove();
    void EndUnboundedMouseMove();
    bool IsMouseMoveUnbounded() const { return m_isMoveUnbounded; }

    /// Gives the window the program's icon.
    void SetProgramIcon();
    void SetStatusText(const String& text);

    /// Sets the scroll bar, whose position runs from 0 to `maximum`, without a call of `OnScroll`.
    void SetScrollBar(int maximum, int page, int position);

    /// Shows `menu` as the menu bar and makes it the host of the window's actions; null takes it away.
    void SetMenu(Menu* menu);

    /// Has the windows along the focus chain say, a moment later, which actions are enabled. Requests that come before
    /// then make one walk. Any thread may ask; `host` is the window with the menu.
    static void RequestActionUpdate(WindowHandle host);

    /// Runs the enabled action that a key press stands for in the menu of the window's root, or of the root's owner.
    static bool DispatchShortcut(WindowHandle window, const KeyInput& input);
    /// The menu in which the keys pressed in the window find their actions, or null.
    static const Menu* FindShortcutMenu(WindowHandle window);

    /// Offers the action to the window, its parents and the root's owner, each on its own thread, until one takes it.
    /// A window thread does not wait for the main thread here, which may be about to stop it: that counts as taken.
    static bool ExecuteUserAction(WindowHandle window, UserAction& action);

    /// Calls the window's `OnCommand` on its thread, as a control does with its parent.
    static void SendCommand(WindowHandle window, WindowHandle control, int notification, int command);

    // The operations. Each base version leaves its event unhandled.

    /// False fails the creation; `OnDestroy` follows all the same.
    virtual bool OnCreate(WindowEvent& event);
    /// It has gained or lost the keyboard focus: `HasFocus` tells which.
    virtual void OnFocusChanged(WindowEvent& event);
    /// A window inside it has gained or lost the focus.
    virtual void OnDescendantNotify(WindowEvent& event);
    virtual void OnTimer(WindowEvent& event, int timerId);
    virtual void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command);
    /// Sets the state of the actions that it knows, then calls the base version, which goes on to the parent.
    virtual void UpdateUserActions(WindowEvent& event, WindowHandle host);
    virtual bool HandleUserAction(UserAction& action);
    /// `wheel` is 2 on both axes for one notch forward.
    virtual void OnMouse(WindowEvent& event, MouseKind kind, Vector2i position, Vector2f wheel, Modifiers modifiers);
    /// The desktop has taken the mouse away, so no release will come. It must not destroy the window.
    virtual void OnMouseGrabLost() {}
    virtual void OnContextMenu(WindowEvent& event, Vector2i position);
    /// Not called for repeats. Only Shift, Control, Return, Escape and a pressed function key have a code. An unhandled
    /// press is offered to the shortcuts.
    virtual void OnKey(WindowEvent& event, KeyCode key, bool pressed, Modifiers modifiers);
    virtual void OnCharacter(WindowEvent& event, char16_t character);
    /// The client size. It comes once after `OnCreate` and then with every change, also while the window is hidden.
    virtual void OnSize(WindowEvent& event, int width, int height);
    /// The context draws only for a main-thread window without a native surface.
    virtual void OnPaint(WindowEvent& event, PaintContext& context);
    void OnFrame() override {}
    /// Unhandled, it ends a modal window's loop and destroys any other window.
    virtual void OnClose(WindowEvent& event);
    /// The children are still there.
    virtual void OnDestroy(WindowEvent& event);
    /// The user has moved the scroll bar.
    virtual void OnScroll(int /*position*/) {}
    /// The peer has its new font by now.
    virtual void OnDpiChanged() {}

protected:
    Window() = default;

    /// Makes the widget, on the main thread and before `OnCreate`. A control gives a peer of its own kind.
    virtual std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup);

    /// What `CreatePeer` made. For a main-thread window, from `OnCreate` to the end of `OnDestroy`.
    template <typename Type = Platform::Desktop::Peer>
    Type& GetPeer() const {
        return static_cast<Type&>(FindPeer());
    }

    /// Takes every key event, and gives true to keep it from the widget. The base version calls `OnKey`, the shortcuts
    /// and `OnCharacter`.
    virtual bool OnKeyInput(const KeyInput& input);

    /// Whether Return or Escape is meant for this window, and not as the command of a modal window around it.
    virtual bool WantsKey(Key) const { return false; }

    /// Whether the client area is a window of the display server for a graphics library to draw on, and its id there.
    virtual bool HasNativeSurface() const { return false; }
    std::uintptr_t GetNativeWindow() const { return m_nativeWindow; }

private:
    friend class PeerLink;
    friend class WindowHandle;

    struct Creation {
        WindowHandle Parent;
        String Title;
        WindowFlags Flags = WindowFlags::None;
        Vector2i Position{Default, Default};
        Vector2i Size{Default, Default};
        bool Modal = false;
        WindowThread* Thread = nullptr;
    };

    /// The handle of a window that is alive, or nothing.
    static std::optional<WindowHandle> CreateOnCurrentThread(std::unique_ptr<Window> window, const Creation& creation);
    static bool CreateOnThread(std::unique_ptr<Window> window, WindowThread& thread, Creation creation);
    static WindowHandle Register(std::unique_ptr<Window> window, const Creation& creation);
    static Rect2i ComputeBounds(const Creation& creation);
    /// Where a top-level window of `size` goes, as its flags ask, and how large it can be there.
    static Rect2i ComputePosition(Vector2i position, Vector2i size, WindowFlags flags, WindowHandle owner);
    /// The bounds of a top-level window moved, and made smaller where they are too large, so that the window with its
    /// title and frame lies in the work area.
    static Rect2i FitIntoWorkArea(Rect2i bounds, WindowFlags flags);
    /// Of a top-level window: what the work area around it leaves for the client area.
    Vector2i GetLargestClientSize() const;
    static void DestroyOnThisThread(WindowHandle handle);

    Platform::Desktop::Peer& FindPeer() const;

    // Each of these may end in the window's destruction. The first two give true to keep the input from the widget.
    bool HandleMouse(const Platform::Desktop::MouseInput& input);
    bool HandleKey(const KeyInput& input);
    void HandleFocus(bool gained);
    void HandleDescendantFocus(bool gained);
    void HandleSize();
    void HandlePaint(Platform::Desktop::Painter* painter);
    void HandleClose();
    void HandleDpiChange(int before, int now);
    void HandleMenuCommand(std::uintptr_t id);
    static void RunActionUpdate(WindowHandle host);
    /// Walks at once if a walk is pending or the focus has moved since the last, so that a key or a menu choice finds
    /// the states of the window that has the focus.
    static void RunDueActionUpdate(WindowHandle host);

    WindowFlags m_flags = WindowFlags::None;
    WindowThread* m_thread = nullptr;
    std::uintptr_t m_nativeWindow = 0;
    std::optional<Vector2i> m_reportedSize;
    std::function<Vector2i()> m_minimumSizeFunction;
    std::map<int, Platform::MessageQueue::SourceId> m_timers;
    bool m_isCreated = false;
    bool m_modalEnd = false;
    bool m_isMoveUnbounded = false;
};

} // namespace Core::Windows
