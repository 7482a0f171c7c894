#pragma once

#include "Core/Windows/WindowHandle.h"
#include "Platform/System/MessageQueue.h"

#include <map>
#include <mutex>
#include <type_traits>
#include <vector>

namespace Core::Windows {

class Menu;
class Window;

/// What any thread may know of a window.
struct WindowState {
    Window* Object = nullptr; ///< Null from the start of its destruction.
    std::shared_ptr<Platform::MessageQueue> Queue;
    WindowFlags Flags = WindowFlags::None;
    WindowHandle Parent;
    WindowHandle Owner;
    std::vector<WindowHandle> Children;
    std::vector<WindowHandle> Owned;

    Rect2i Bounds;
    Rect2i NormalBounds;
    Rect2i ClientBounds; ///< Within the bounds.
    bool Maximized = false;
    bool Visible = false;
    bool Enabled = true;
    bool Modal = false;
    bool PaintsThroughQueue = false; ///< It has a native surface, or lives off the main thread.
    bool PaintPending = false;
    String Text;

    Menu* ActionHost = nullptr;
    bool UpdatePending = false;
    WindowHandle WalkedFocus; ///< The focus when the actions were last walked.
};

/// What all windows share.
struct SharedState {
    std::shared_ptr<Platform::MessageQueue> MainQueue; ///< Null while the desktop is closed.
    WindowHandle Focus;
    Vector2i CursorPosition;
    Modifiers Held;
};

/// The toolkit's own record of its windows. Its lock is a leaf: what runs under it only reads and writes fields.
class WindowTable {
public:
    /// Also enters the window with its parent or owner. Null when that one is gone or going.
    static WindowHandle Add(WindowState state);
    static void Remove(WindowHandle window);

    /// In the order of their creation.
    static std::vector<WindowHandle> TopLevelWindows();

    /// What `access` makes of the window's state, or an empty value when there is no such window.
    template <typename Access>
    static auto With(WindowHandle window, Access access) {
        using Result = std::decay_t<std::invoke_result_t<Access, WindowState&>>;
        const std::scoped_lock lock(s_lock);
        const auto found = s_windows.find(window.Id());
        return found == s_windows.end() ? Result() : static_cast<Result>(std::invoke(access, found->second));
    }

    template <typename Access>
    static auto Shared(Access access) {
        const std::scoped_lock lock(s_lock);
        return access(s_shared);
    }

private:
    static inline std::mutex s_lock;
    static inline std::map<std::uint64_t, WindowState> s_windows;
    static inline std::uint64_t s_lastId = 0;
    static inline SharedState s_shared;
};

} // namespace Core::Windows
