/*
 * Turns shortcut keys and menu commands into user actions and offers them to windows from the
 * inside outward. A menu is attached to a host window, whose table entry also keeps
 * `UpdatePending` and `WalkedFocus`. These two decide whether a walk over the windows is due, in
 * which each may bring the states of the actions up to date. A key or command runs a due walk
 * first, then asks whether the action is enabled, and only then offers it.
 */
#include "Core/Windows/Desktop.h"
#include "Core/Windows/Menu.h"
#include "Core/Windows/Window.h"
#include "Core/Windows/WindowTable.h"

namespace Core::Windows {
namespace {

Menu* ActionHostOf(WindowHandle window) {
    return WindowTable::With(window, &WindowState::ActionHost);
}

// Gives the code under which a menu action is looked up. A character counts only with Control
// held, so plain typing never runs a shortcut.
KeyCode ShortcutKeyCode(const KeyInput& input) {
    switch (input.Which) {
    case Key::Delete: return KeyCode::Delete;
    case Key::Return: return KeyCode::Return;
    case Key::Escape: return KeyCode::Escape;
    case Key::Function: return FunctionKey(input.FunctionNumber);
    case Key::Character: {
        // Ctrl+S gives 83 - 65 + 97 = 115, the code of 's', while Ctrl+Shift+S stays 83, so a menu
        // can tell the two apart. Digits lie below 'A' and pass unchanged.
        const bool small = input.Character >= u'A' && !input.Held.Shift;
        const int code = small ? input.Character - u'A' + u'a' : input.Character;
        return input.Held.Control ? static_cast<KeyCode>(code) : KeyCode::None;
    }
    default: return KeyCode::None;
    }
}

/// Offers the action to `window`, and with `goOn` to those above it.
bool OfferAction(WindowHandle window, UserAction& action, bool goOn) {
    const auto queue = WindowTable::With(window, &WindowState::Queue);
    if (!queue)
        return false;
    // Only the main thread waits for a window of another thread. Elsewhere the offer is posted and
    // counts as taken before the window has seen it. The action is captured by reference and must
    // still exist when the call runs.
    if (!queue->IsCurrent() && !Desktop::IsMainThread()) {
        window.PostInvoke([window, &action, goOn] { OfferAction(window, action, goOn); });
        return true;
    }

    // Read before the handler runs, since it may destroy the window and its relations with it.
    const WindowHandle parent = window.GetParent();
    const WindowHandle owner = window.GetOwner();
    bool taken = false;
    window.Invoke([&] { taken = Window::FromHandle(window)->HandleUserAction(action); });
    if (taken || !goOn)
        return taken;
    if (!parent.IsNull())
        return OfferAction(parent, action, true);
    // Reached only by a window without a parent. The owner is asked with `goOn` false, so the
    // offer ends there and does not climb to an owner's owner.
    return ActionHostOf(owner) && OfferAction(owner, action, false);
}

/// The window whose menu holds the actions of the keys pressed in `window`, or null.
WindowHandle FindShortcutHost(WindowHandle window) {
    const WindowHandle root = window.GetRoot();
    if (ActionHostOf(root))
        return root;
    // The owner of a modal window is disabled, and with it its commands.
    return root.GetOwner().IsEnabled() && ActionHostOf(root.GetOwner()) ? root.GetOwner() : WindowHandle{};
}

// The result tells whether the window was there to be asked, which lets `RunActionUpdate` fall
// back on the host.
bool AskToUpdateActions(WindowHandle window, WindowHandle host) {
    return window.Invoke([=] {
        WindowEvent event{window};
        Window::FromHandle(window)->UpdateUserActions(event, host);
    });
}

} // namespace

void Window::SetMenu(Menu* menu) {
    const WindowHandle handle = *this;
    if (Menu* before = ActionHostOf(handle))
        before->AttachTo({});
    if (!menu)
        return;
    menu->AttachTo(handle);
    RequestActionUpdate(handle);
}

void Window::RequestActionUpdate(WindowHandle host) {
    // Many requests lead to one posted walk: only the one that turns `UpdatePending` from false to
    // true posts. The flag is left alone for a window without a menu.
    const bool isFirst = WindowTable::With(
        host, [](WindowState& state) { return state.ActionHost && !std::exchange(state.UpdatePending, true); });
    if (isFirst)
        host.PostInvoke([host] {
            // When `RunDueActionUpdate` has done the walk in the meantime, the flag is already
            // false and nothing runs twice.
            if (WindowTable::With(host, [](WindowState& state) { return std::exchange(state.UpdatePending, false); }))
                RunActionUpdate(host);
        });
}

void Window::RunDueActionUpdate(WindowHandle host) {
    // The walk runs where its request would have run it; a key on another thread keeps to the states walked last.
    const auto queue = WindowTable::With(host, &WindowState::Queue);
    if (!queue || !queue->IsCurrent())
        return;
    // The focus moves at once, and asks for its walk only a few messages later.
    const WindowHandle focus = GetFocus();
    // The exchange stands first so that the flag is cleared even if the focus has moved as well.
    if (WindowTable::With(host, [&](WindowState& state) {
            return std::exchange(state.UpdatePending, false) || state.WalkedFocus != focus;
        }))
        RunActionUpdate(host);
}

void Window::RunActionUpdate(WindowHandle host) {
    Menu* const menu = ActionHostOf(host);
    if (!menu)
        return;
    const WindowHandle focus = GetFocus();
    WindowTable::With(host, [&](WindowState& state) { state.WalkedFocus = focus; });
    menu->BeginUpdate();
    // Without a focused window the walk starts at the host itself.
    if (!AskToUpdateActions(focus, host))
        AskToUpdateActions(host, host);
    // A window asked during the walk may have replaced the menu or destroyed the host, so `menu`
    // is used again only if it is still attached.
    if (ActionHostOf(host) == menu)
        menu->EndUpdate();
}

// Passes the walk on to the parent. A top-level window passes it to the host unless the host is
// that window or lies in it: from a control in an owned tool window it goes to the tool window and
// then to the owner that has the menu.
void Window::UpdateUserActions(WindowEvent& event, WindowHandle host) {
    if (const WindowHandle parent = GetParent(); !parent.IsNull())
        AskToUpdateActions(parent, host);
    else if (!Contains(host))
        AskToUpdateActions(host, host);
    event.Handled = false;
}

// Only the first press counts, not repeats or the release. The action is looked up before the
// update, so a key without one costs no walk.
bool Window::DispatchShortcut(WindowHandle window, const KeyInput& input) {
    const KeyCode code = input.Pressed && !input.Repeat ? ShortcutKeyCode(input) : KeyCode::None;
    if (code == KeyCode::None)
        return false;

    const WindowHandle host = FindShortcutHost(window);
    const Menu* const menu = ActionHostOf(host);
    UserAction* const action = menu ? menu->FindActionByKey(code) : nullptr;
    if (!action)
        return false;
    RunDueActionUpdate(host);
    return action->IsEnabled() && ExecuteUserAction(window, *action);
}

const Menu* Window::FindShortcutMenu(WindowHandle window) {
    return ActionHostOf(FindShortcutHost(window));
}

bool Window::ExecuteUserAction(WindowHandle window, UserAction& action) {
    return OfferAction(window, action, true);
}

void Window::HandleMenuCommand(std::uintptr_t id) {
    RunDueActionUpdate(*this);
    const Menu* const menu = ActionHostOf(*this);
    UserAction* const action = menu ? menu->FindActionByCommand(id) : nullptr;
    if (action && action->IsEnabled())
        ExecuteUserAction(GetFocus().Exists() ? GetFocus() : GetWindowHandle(), *action);
}

} // namespace Core::Windows
