/*
 * Implements the parts of a window that work through its handle: size limits, timers, pointer
 * capture, decorations, and the default answers to events. The window table leads from a handle to
 * the object and its message queue, and changes to the widget go through `PeerLink`. Delayed work
 * keeps the handle instead of the object, and looks the object up again when it runs.
 */
#include "Core/Windows/Window.h"

#include "Core/BuiltInFiles.h"
#include "Core/Windows/Desktop.h"
#include "Core/Windows/PeerLink.h"
#include "Core/Windows/WindowTable.h"
#include "Platform/Desktop/WindowPeer.h"

namespace Core::Windows {

using Platform::Desktop::WindowPeer;

Window::~Window() = default;

Window* Window::FromHandle(WindowHandle handle) {
    return WindowTable::With(handle, &WindowState::Object);
}

bool Window::IsModal() const {
    return WindowTable::With(*this, &WindowState::Modal);
}

Platform::Desktop::Peer& Window::FindPeer() const {
    // Asserts vanish in release builds, so callers must themselves keep to the main thread and to
    // the time in which the peer exists.
    assert(Desktop::IsMainThread());
    Platform::Desktop::Peer* const peer = PeerLink::PeerOf(*this);
    assert(peer);
    return *peer;
}

void Window::SetMinimumSizeFunction(std::function<Vector2i()> function) {
    m_minimumSizeFunction = std::move(function);
    ApplyMinimumSize();
}

void Window::ApplyMinimumSize() {
    // Without a function the least size is zero, which lifts an earlier limit.
    Vector2i size = m_minimumSizeFunction ? m_minimumSizeFunction() : Vector2i();
    // A window that the work area cannot hold at its least size has its layout squeezed, rather than lying partly off
    // the screen, where its buttons could not be reached.
    const bool isTopLevel = GetParent().IsNull();
    if (isTopLevel)
        size = Min(size, GetLargestClientSize());
    // The lambda takes copies and not `this`, so it does not depend on the object still being
    // there when it runs.
    PeerLink::ChangeWindow(*this, [size, isTopLevel, flags = m_flags](WindowPeer& peer) {
        // Setting the minimum may enlarge the window at once. Comparing the bounds shows whether
        // it did, so a window that kept its size is not moved.
        const Platform::Desktop::Rect before = peer.Bounds();
        peer.SetMinimumClientSize({size.x, size.y});
        // Grown in place, it may reach beyond the screen's edge.
        if (const Platform::Desktop::Rect grown = peer.Bounds(); isTopLevel && grown != before)
            peer.SetBounds(ToPlatform(FitIntoWorkArea(FromPlatform(grown), flags)));
    });
}

Vector2i Window::GetLargestClientSize() const {
    constexpr int Unbounded = 0x3FFF;
    const Rect2i bounds = GetBounds();
    const Vector2i center = bounds.GetPosition() + bounds.GetSize() / 2;
    // An oversized rectangle around the window's centre is cut down to what the work area there
    // can hold. Keeping the centre ties the answer to the place where the window is now.
    const Rect2i largest = FitIntoWorkArea(
        Rect2i::FromSize(center - Vector2i(Unbounded / 2, Unbounded / 2), {Unbounded, Unbounded}), m_flags);
    // The difference between bounds and client size is what the frame takes. With bounds of
    // 820x640, a client area of 800x600 and room for 1920x1040, the result is 1900x1000. It never
    // falls below zero.
    return Max(largest.GetSize() - (bounds.GetSize() - GetClientSize()), {});
}

void Window::SetTimer(int id, std::chrono::milliseconds period) {
    // Removes a timer with the same id first; overwriting its map entry would lose the source id
    // needed to stop it.
    KillTimer(id);
    const auto queue = WindowTable::With(*this, &WindowState::Queue);
    if (!queue)
        return;
    // The callback holds the handle, so a tick that comes after destruction has begun finds no
    // object and does nothing.
    m_timers[id] = queue->AddTimer(period, [handle = GetWindowHandle(), id] {
        WindowEvent event{handle};
        if (Window* window = FromHandle(handle))
            window->OnTimer(event, id);
    });
}

void Window::KillTimer(int id) {
    // Extracting drops the entry and yields the source id together, so an unknown id or a second
    // call does nothing.
    if (const auto timer = m_timers.extract(id))
        WindowTable::With(*this, &WindowState::Queue)->Remove(timer.mapped());
}

void Window::BeginUnboundedMouseMove() {
    // The flag lets only the first of repeated calls through, so the pointer's original position
    // is not replaced by a later one.
    if (!std::exchange(m_isMoveUnbounded, true))
        PeerLink::BeginUnboundedMove(*this, Desktop::GetCursorPosition());
}

void Window::EndUnboundedMouseMove() {
    if (std::exchange(m_isMoveUnbounded, false))
        PeerLink::EndUnboundedMove(*this);
}

void Window::SetProgramIcon() {
    if (const EmbeddedFile* icon = BuiltInFiles::Find("Icons/Program.png"))
        PeerLink::ChangeWindow(*this, [png = icon->Data](WindowPeer& peer) { peer.SetIcon(png); });
}

void Window::SetStatusText(const String& text) {
    // The lambda owns a copy of the text, because `View` needs a string that is alive when the
    // peer reads it.
    PeerLink::ChangeWindow(*this, [text](WindowPeer& peer) { peer.SetStatusText(text.View()); });
}

void Window::SetScrollBar(int maximum, int page, int position) {
    PeerLink::ChangeWindow(*this, [=](WindowPeer& peer) { peer.SetScrollBar(maximum, page, position); });
}

void Window::SendCommand(WindowHandle window, WindowHandle control, int notification, int command) {
    window.Invoke([&] {
        // The event stays local: the control does not learn whether its parent handled the
        // command.
        WindowEvent event{window};
        FromHandle(window)->OnCommand(event, control, notification, command);
    });
}

bool Window::OnCreate(WindowEvent& event) {
    // The two answers are separate: the event is left unhandled, yet true lets the creation go on.
    event.Handled = false;
    return true;
}

bool Window::HandleUserAction(UserAction&) {
    // False passes the action on to the next window that `ExecuteUserAction` asks.
    return false;
}

// clang-format off
void Window::OnFocusChanged(WindowEvent& event) { event.Handled = false; }
// Events start out as handled, so an override that does not want one must clear the flag or call
// its base version.
void Window::OnDescendantNotify(WindowEvent& event) { event.Handled = false; }
void Window::OnTimer(WindowEvent& event, int) { event.Handled = false; }
void Window::OnCommand(WindowEvent& event, WindowHandle, int, int) { event.Handled = false; }
void Window::OnMouse(WindowEvent& event, MouseKind, Vector2i, Vector2f, Modifiers) { event.Handled = false; }
void Window::OnContextMenu(WindowEvent& event, Vector2i) { event.Handled = false; }
void Window::OnKey(WindowEvent& event, KeyCode, bool, Modifiers) { event.Handled = false; }
void Window::OnCharacter(WindowEvent& event, char16_t) { event.Handled = false; }
void Window::OnSize(WindowEvent& event, int, int) { event.Handled = false; }
void Window::OnPaint(WindowEvent& event, PaintContext&) { event.Handled = false; }
void Window::OnClose(WindowEvent& event) { event.Handled = false; }
void Window::OnDestroy(WindowEvent& event) { event.Handled = false; }
// clang-format on

} // namespace Core::Windows
