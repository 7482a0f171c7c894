/*
 * Turns the platform's mouse, key, focus, size, paint, close and dpi events into calls of the
 * window's `On...` methods, and acts on what these leave in the event. Some input is taken before
 * that: a running drag gets the mouse, and a modal window gets Return and Escape unless the
 * focused window wants them. A handler may destroy its own window, so what follows one works on
 * copied handles and flags, or asks `Exists` first.
 */
#include "Core/Windows/Desktop.h"
#include "Core/Windows/PaintContext.h"
#include "Core/Windows/PeerLink.h"
#include "Core/Windows/Window.h"
#include "Core/Windows/WindowTable.h"
#include "Platform/Desktop/WindowPeer.h"

namespace Core::Windows {
namespace {

// Gives the code that `OnKey` is told. Shift and Control have theirs on press and release,
// function keys only on the press. Characters give `None`, since their text goes to `OnCharacter`.
KeyCode ReportedKeyCode(const KeyInput& input) {
    switch (input.Which) {
    case Key::Shift:
    case Key::Control: return KeyCode::Modifier;
    case Key::Return: return KeyCode::Return;
    case Key::Escape: return KeyCode::Escape;
    case Key::Function: return input.Pressed ? FunctionKey(input.FunctionNumber) : KeyCode::None;
    default: return KeyCode::None;
    }
}

} // namespace

// True means that the input was used up here, by a drag or as a wheel turn outside the client
// area. After `OnMouse` the result is false, whatever the handler did.
bool Window::HandleMouse(const Platform::Desktop::MouseInput& input) {
    if (FeedDrag(input))
        return true;

    const WindowHandle handle = *this;
    const Vector2i position = FromPlatform(input.Position);
    if (input.Kind == MouseKind::Wheel) {
        if (!GetClientArea().Contains(position))
            return true;
        // Turning the wheel over another window than the focused one takes the focus there.
        if (!GetFocus().IsNull() && !GetFocus().GetScreenBounds().Contains(FromPlatform(input.ScreenPosition)))
            PeerLink::ChangeWindow(handle, &Platform::Desktop::WindowPeer::SetFocus);
        // Focus handlers may have run by now and destroyed this window.
        if (!handle.Exists())
            return true;
    }
    WindowEvent event{handle};
    OnMouse(event, input.Kind, position, {input.Wheel, input.Wheel}, input.Held);
    return false;
}

bool Window::HandleKey(const KeyInput& input) {
    const bool answersDialog = input.Pressed && (input.Which == Key::Return || input.Which == Key::Escape);
    if (!answersDialog || WantsKey(input.Which) || !WindowTable::With(GetRoot(), &WindowState::Modal))
        return OnKeyInput(input);
    // A held key sends the command once, and its repeats are swallowed so that they do not reach
    // the window as ordinary keys.
    if (!input.Repeat)
        SendCommand(GetRoot(), {}, 0, input.Which == Key::Return ? OkCommand : CancelCommand);
    return true;
}

bool Window::OnKeyInput(const KeyInput& input) {
    const WindowHandle handle = *this;
    bool taken = false;
    // Repeats skip `OnKey` and the shortcuts but still deliver their text below, so holding a key
    // goes on typing without running a command again.
    if (!input.Repeat) {
        WindowEvent event{handle};
        OnKey(event, ReportedKeyCode(input), input.Pressed, input.Held);
        taken = event.Handled || DispatchShortcut(handle, input);
    }
    for (const char16_t character : input.Text) {
        // The key's handler, its shortcut or an earlier character may have destroyed the window.
        // The rest of the text is then dropped.
        if (!handle.Exists())
            return true;
        WindowEvent event{handle};
        OnCharacter(event, character);
        taken = taken || event.Handled;
    }
    // In a dialog Tab moves the focus on, whatever the window makes of it.
    return taken && !(input.Which == Key::Tab && WindowTable::With(handle.GetRoot(), &WindowState::Modal));
}

void Window::HandleFocus(bool gained) {
    NotifyAncestors(gained);
    WindowEvent event{*this};
    OnFocusChanged(event);
}

void Window::HandleDescendantFocus(bool gained) {
    const WindowHandle handle = *this;
    WindowEvent event{handle};
    OnDescendantNotify(event);
    // The walk belongs to the window with the menu, or to the owner if this one has none. For a
    // window with neither, the request finds no menu and does nothing.
    if (gained)
        RequestActionUpdate(WindowTable::With(handle, &WindowState::ActionHost) ? handle : handle.GetOwner());
}

void Window::HandleSize() {
    const Vector2i size = GetClientSize();
    // Sizes that come before creation is complete are not even remembered, so the call at the end
    // of `CreateOnCurrentThread` can still report the first one.
    if (!m_isCreated || std::exchange(m_reportedSize, size) == size)
        return;
    WindowEvent event{*this};
    OnSize(event, size.x, size.y);
    event.Receiver.Invalidate();
}

// `painter` is null when the paint comes from the queue by way of `Invalidate`.
void Window::HandlePaint(Platform::Desktop::Painter* painter) {
    if (!m_isCreated)
        return;
    const WindowFlags flags = m_flags;
    const Rect2i area = GetClientArea();
    PaintContext context(painter, GetDpi());
    if (HasFlags(flags, WindowFlags::WorkspaceBackground))
        context.Fill(area, SystemColor::AppWorkspace);
    else if (!HasFlags(flags, WindowFlags::NoBackground))
        context.Fill(area, SystemColor::ButtonFace);

    WindowEvent event{*this};
    OnPaint(event, context);
    // A window that did not handle the event is covered with the window colour, over the
    // background filled before.
    if (!event.Handled && HasFlags(flags, WindowFlags::WindowColor))
        context.Fill(area, SystemColor::Window);
}

void Window::HandleClose() {
    WindowEvent event{*this};
    OnClose(event);
    if (event.Handled || !event.Receiver.Exists())
        return;
    // A modal window only has its loop ended; `ShowModal` then hides and destroys it.
    if (IsModal())
        EndModal();
    else
        Destroy();
}

void Window::HandleDpiChange(int before, int now) {
    const WindowHandle handle = *this;
    OnDpiChanged();
    if (!handle.Exists() || !GetParent().IsNull())
        return;

    // The old minimum would stand in the way of a smaller size.
    const Rect2i bounds = GetBounds();
    // Multiplies before dividing to keep whole numbers exact: from 96 to 144 dpi a width of 400
    // gives 400 * 144 / 96 = 600, while 144 / 96 alone would be cut to 1.
    const Rect2i scaled =
        FitIntoWorkArea(Rect2i::FromSize(bounds.GetPosition(), bounds.GetSize() * now / before), m_flags);
    PeerLink::ChangeWindow(handle, [=](Platform::Desktop::WindowPeer& peer) {
        peer.SetMinimumClientSize({});
        if (!peer.IsMaximized())
            peer.SetBounds(ToPlatform(scaled));
    });
    if (handle.Exists())
        ApplyMinimumSize();
}

} // namespace Core::Windows
