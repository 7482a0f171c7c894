#include "Core/Windows/Desktop.h"
#include "Core/Windows/Menu.h"
#include "Core/Windows/Window.h"
#include "Core/Windows/WindowTable.h"

namespace Core::Windows {
namespace {

Menu* ActionHostOf(WindowHandle window) {
    return WindowTable::With(window, &WindowState::ActionHost);
}

KeyCode ShortcutKeyCode(const KeyInput& input) {
    switch (input.Which) {
    case Key::Delete: return KeyCode::Delete;
    case Key::Return: return KeyCode::Return;
    case Key::Escape: return KeyCode::Escape;
    case Key::Function: return FunctionKey(input.FunctionNumber);
    case Key::Character: {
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
    if (!queue->IsCurrent() && !Desktop::IsMainThread()) {
        window.PostInvoke([window, &action, goOn] { OfferAction(window, action, goOn); });
        return true;
    }

    const WindowHandle parent = window.GetParent();
    const WindowHandle owner = window.GetOwner();
    bool taken = false;
    window.Invoke([&] { taken = Window::FromHandle(window)->HandleUserAction(action); });
    if (taken || !goOn)
        return taken;
    if (!parent.IsNull())
        return OfferAction(parent, action, true);
    return ActionHostOf(owner) && OfferAction(owner, action, false);
}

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
    const bool isFirst = WindowTable::With(
        host, [](WindowState& state) { return state.ActionHost && !std::exchange(state.UpdatePending, true); });
    if (isFirst)
        host.PostInvoke([host] { RunActionUpdate(host); });
}

void Window::RunActionUpdate(WindowHandle host) {
    WindowTable::With(host, [](WindowState& state) { state.UpdatePending = false; });
    Menu* const menu = ActionHostOf(host);
    if (!menu)
        return;
    menu->BeginUpdate();
    if (!AskToUpdateActions(GetFocus(), host))
        AskToUpdateActions(host, host);
    if (ActionHostOf(host) == menu)
        menu->EndUpdate();
}

void Window::UpdateUserActions(WindowEvent& event, WindowHandle host) {
    if (const WindowHandle parent = GetParent(); !parent.IsNull())
        AskToUpdateActions(parent, host);
    else if (!Contains(host))
        AskToUpdateActions(host, host);
    event.Handled = false;
}

bool Window::DispatchShortcut(WindowHandle window, const KeyInput& input) {
    const KeyCode code = input.Pressed && !input.Repeat ? ShortcutKeyCode(input) : KeyCode::None;
    if (code == KeyCode::None)
        return false;

    const Menu* const menu = FindShortcutMenu(window);
    UserAction* const action = menu ? menu->FindActionByKey(code) : nullptr;
    return action && action->IsEnabled() && ExecuteUserAction(window, *action);
}

const Menu* Window::FindShortcutMenu(WindowHandle window) {
    const WindowHandle root = window.GetRoot();
    if (const Menu* menu = ActionHostOf(root))
        return menu;
    // The owner of a modal window is disabled, and with it its commands.
    return root.GetOwner().IsEnabled() ? ActionHostOf(root.GetOwner()) : nullptr;
}

bool Window::ExecuteUserAction(WindowHandle window, UserAction& action) {
    return OfferAction(window, action, true);
}

void Window::HandleMenuCommand(std::uintptr_t id) {
    const Menu* const menu = ActionHostOf(*this);
    UserAction* const action = menu ? menu->FindActionByCommand(id) : nullptr;
    if (action && action->IsEnabled())
        ExecuteUserAction(GetFocus().Exists() ? GetFocus() : GetWindowHandle(), *action);
}

} // namespace Core::Windows
