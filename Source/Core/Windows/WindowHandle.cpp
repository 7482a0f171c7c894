/*
 * Carries out a handle's queries and changes by way of the window table, the platform peers and
 * the message queues. Queries mostly read the window's state in the table. Changes go to the peer
 * through `PeerLink`, and text, visibility and enabling are written to the table first, so that a
 * query gives the new value at once. Calls into a window's own code travel through the queue in
 * its state and look for the window again when their turn comes.
 */
#include "Core/Windows/WindowHandle.h"

#include "Core/Windows/Desktop.h"
#include "Core/Windows/ModalScope.h"
#include "Core/Windows/PeerLink.h"
#include "Core/Windows/Window.h"
#include "Core/Windows/WindowTable.h"
#include "Platform/Desktop/WindowPeer.h"

#include <cmath>

namespace Core::Windows {

using Platform::Desktop::Peer;
using Platform::Desktop::WindowPeer;

WindowHandle WindowHandle::GetFocus() {
    return WindowTable::Shared([](const SharedState& shared) { return shared.Focus; });
}

WindowHandle WindowHandle::AtPoint(Vector2i screenPosition) {
    WindowHandle found;
    Desktop::Send([&] { found = PeerLink::HandleOf(Peer::At(ToPlatform(screenPosition))); });
    return found;
}

bool WindowHandle::Exists() const {
    return Window::FromHandle(*this) != nullptr;
}

bool WindowHandle::Destroy() const {
    // A `Window` is itself a handle, so `*this` may lie in the object that is about to be deleted.
    // The copy outlives it.
    const WindowHandle self = *this;
    const auto queue = WindowTable::With(self, &WindowState::Queue);
    if (!queue)
        return false;
    // A window that has outlived its thread is taken down by whoever asks.
    if (const auto destroy = [self] { Window::DestroyOnThisThread(self); }; !queue->Send(destroy))
        destroy();
    return true;
}

void WindowHandle::PostClose() const {
    // `FromHandle` needs no test for null here, because `PostInvoke` drops the call when the
    // window is gone.
    PostInvoke([self = *this] { Window::FromHandle(self)->HandleClose(); });
}

WindowHandle WindowHandle::GetParent() const {
    return WindowTable::With(*this, &WindowState::Parent);
}

WindowHandle WindowHandle::GetOwner() const {
    return WindowTable::With(*this, &WindowState::Owner);
}

WindowHandle WindowHandle::GetRoot() const {
    const WindowHandle parent = GetParent();
    return parent.IsNull() ? *this : parent.GetRoot();
}

// Climbs from `other` through its parents until it meets this window or runs out of them. Null
// lies in no window, so `HasFocus` is false while nothing has the focus. Owners are not followed:
// an owned dialog is not inside its owner.
bool WindowHandle::Contains(WindowHandle other) const {
    return !other.IsNull() && (other == *this || Contains(other.GetParent()));
}

void WindowHandle::PostInvoke(std::function<void()> call) const {
    const auto queue = WindowTable::With(*this, &WindowState::Queue);
    if (!queue)
        return;
    // Whether the window exists is decided when the call runs, not when it is posted. On the main
    // thread `ModalScope` may hold the call back, so it is handed over there instead of being run
    // directly.
    queue->Post([self = *this, call = std::move(call)]() mutable {
        if (Desktop::IsMainThread())
            ModalScope::Deliver(self, std::move(call));
        else if (self.Exists())
            call();
    });
}

bool WindowHandle::Invoke(const std::function<void()>& call) const {
    bool ran = false;
    // The test and the call run together on the window's thread, where `Destroy` also does its
    // work, so the window cannot vanish between them. `ran` stays false when there is no queue or
    // the queue does not run the call.
    if (const auto queue = WindowTable::With(*this, &WindowState::Queue))
        queue->Send([&, self = *this] {
            ran = self.Exists();
            if (ran)
                call();
        });
    return ran;
}

bool WindowHandle::InvokeModal(const std::function<void()>& call) const {
    // The main thread is where the other's dialog will run, as a sent call with a loop of its own.
    if (Desktop::IsMainThread())
        return Invoke(call);
    bool ran = false;
    // The inner `Invoke` looks for the window once more, so the result is false if it went away
    // before the call's turn.
    if (const auto queue = WindowTable::With(*this, &WindowState::Queue))
        queue->SendModal([&, self = *this] { ran = self.Invoke(call); });
    return ran;
}

String WindowHandle::GetText() const {
    // Only the main thread asks the peer. Other threads take the text from the table and need not
    // wait.
    if (const Peer* peer = Desktop::IsMainThread() ? PeerLink::PeerOf(*this) : nullptr)
        return peer->Text();
    const String text = WindowTable::With(*this, &WindowState::Text);
    return text.IsNull() ? String::Empty : text;
}

void WindowHandle::SetText(const String& text) const {
    WindowTable::With(*this, [&](WindowState& state) { state.Text = text; });
    // The text is captured by value, as the change may run after the caller's string is gone.
    PeerLink::Change(*this, [text](Peer& peer) { peer.SetText(text.View()); });
}

// Combines the window's own flag with those of its parents, so a control can have `Visible` set
// and still not be visible. The owner plays no part.
bool WindowHandle::IsVisible() const {
    const WindowHandle parent = GetParent();
    return WindowTable::With(*this, &WindowState::Visible) && (parent.IsNull() || parent.IsVisible());
}

void WindowHandle::SetVisible(bool visible) const {
    // The peer is left alone when the window's own flag already had this value.
    if (WindowTable::With(*this, [&](WindowState& state) { return std::exchange(state.Visible, visible) != visible; }))
        PeerLink::Change(*this, [visible](Peer& peer) { peer.SetVisible(visible); });
}

bool WindowHandle::IsEnabled() const {
    return WindowTable::With(*this, &WindowState::Enabled);
}

void WindowHandle::SetEnabled(bool enabled) const {
    WindowTable::With(*this, [&](WindowState& state) { state.Enabled = enabled; });
    // Read again, since a change that was posted can be overtaken by one made on the main thread.
    PeerLink::Change(*this, [self = *this](Peer& peer) { peer.SetEnabled(self.IsEnabled()); });
}

void WindowHandle::BringToTop() const {
    PeerLink::Change(*this, &Peer::Raise);
}

// Windows that paint through their queue get one idle call to `HandlePaint`; for the others the
// peer is asked to repaint.
void WindowHandle::Invalidate() const {
    if (!WindowTable::With(*this, &WindowState::PaintsThroughQueue))
        return PeerLink::Change(*this, &Peer::Repaint);

    // The first request sets `PaintPending` and gets the queue. Later ones get null and stop here
    // until the idle call has cleared the flag, so ten requests in a row give one paint.
    const auto queue = WindowTable::With(
        *this, [](WindowState& state) { return std::exchange(state.PaintPending, true) ? nullptr : state.Queue; });
    if (!queue)
        return;
    queue->PostIdle([self = *this] {
        // Cleared before painting, so that a request made during the paint leads to another one.
        // It is cleared for a hidden window too, which would otherwise never be painted again.
        WindowTable::With(self, [](WindowState& state) { state.PaintPending = false; });
        if (Window* window = Window::FromHandle(self); window && self.IsVisible())
            window->HandlePaint(nullptr);
    });
}

void WindowHandle::PaintNow() const {
    PeerLink::Change(*this, &Peer::PaintNow);
}

void WindowHandle::SetFocus() const {
    PeerLink::Change(*this, &Peer::SetFocus);
}

void WindowHandle::NotifyAncestors(bool gained) const {
    // The chain is followed here and each ancestor gets its own posted call, so the focused window
    // does not wait for ancestors on other threads.
    for (WindowHandle ancestor = GetParent(); !ancestor.IsNull(); ancestor = ancestor.GetParent())
        ancestor.PostInvoke([ancestor, gained] { Window::FromHandle(ancestor)->HandleDescendantFocus(gained); });
}

void WindowHandle::GrabMouse() const {
    PeerLink::Change(*this, &Peer::GrabMouse);
}

void WindowHandle::ReleaseMouse() {
    Desktop::RunOnMainThread(Peer::ReleaseMouse);
}

void WindowHandle::SetCursor(Cursor cursor) const {
    PeerLink::Change(*this, [cursor](Peer& peer) { peer.SetCursor(cursor); });
}

bool WindowHandle::ExceedsDragThreshold(Vector2i delta) const {
    // The longer axis decides, not the diagonal: with a distance of 4, a movement of (4, 4) is too
    // short and (5, 0) is enough.
    return std::max(std::abs(delta.x), std::abs(delta.y)) > Desktop::GetDragDistance();
}

int WindowHandle::GetDpi() const {
    return Desktop::GetDpi();
}

int WindowHandle::ToPixels(int length) const {
    // At 120 dpi the scale is 1.25, so 10 gives 12.5 and becomes 13, and -10 becomes -13.
    return static_cast<int>(std::lround(static_cast<float>(length) * GetScale()));
}

Rect2i WindowHandle::GetBounds() const {
    return WindowTable::With(*this, &WindowState::Bounds);
}

Rect2i WindowHandle::GetScreenBounds() const {
    const Rect2i bounds = GetBounds();
    // Bounds are relative to the parent's client area. For a top-level window the parent is null
    // and adds nothing, so they are screen coordinates already.
    return bounds.Valid ? Rect2i::FromSize(GetParent().ClientToScreen(bounds.GetPosition()), bounds.GetSize()) : bounds;
}

void WindowHandle::Move(int x, int y, int width, int height) const {
    // A negative size becomes 0. The table is not written here, so `GetBounds` need not show the
    // new rectangle at once.
    const Platform::Desktop::Rect bounds{x, y, std::max(width, 0), std::max(height, 0)};
    PeerLink::Change(*this, [bounds](Peer& peer) { peer.SetBounds(bounds); });
}

Vector2i WindowHandle::GetClientSize() const {
    return WindowTable::With(*this, &WindowState::ClientBounds).GetSize();
}

Vector2i WindowHandle::ClientToScreen(Vector2i position) const {
    // Each level adds its place in the parent and the offset of its client area. The point (1, 1)
    // of a control at (10, 20), in a window at (100, 50) whose client area starts at (0, 25),
    // gives (111, 96).
    for (WindowHandle window = *this; !window.IsNull(); window = window.GetParent())
        position += WindowTable::With(window, [](const WindowState& state) {
            return state.Bounds.GetPosition() + state.ClientBounds.GetPosition();
        });
    return position;
}

WindowPlacement WindowHandle::GetPlacement() const {
    return WindowTable::With(*this, [](const WindowState& state) {
        const Rect2i& area = state.NormalBounds;
        // A `Rect2i` ends with its last pixel and a placement one past it: edges 100 and 739
        // become 100 and 740. `SetPlacement` takes the 1 off again.
        return WindowPlacement{area.Left, area.Top, area.Right + 1, area.Bottom + 1, true, state.Maximized};
    });
}

void WindowHandle::SetPlacement(const WindowPlacement& placement) const {
    const WindowHandle self = *this;
    bool maximize = placement.Maximized;
    if (placement.Valid) {
        // A placement comes from a file, and the display server's coordinates have 16 bits.
        const auto limit = [](std::int32_t edge) { return std::clamp(edge, -0x3FFF, 0x3FFF); };
        const Rect2i wanted(limit(placement.Left), limit(placement.Top), limit(placement.Right) - 1,
                            limit(placement.Bottom) - 1);
        // An empty or reversed rectangle makes the whole placement void, its `Maximized` included.
        if (wanted.GetWidth() <= 0 || wanted.GetHeight() <= 0)
            return;
        // A placement that lies in the work area is where the window manager had the window, frame and all, whose
        // sizes are only guessed before the window is shown: it is kept as it is. Another is pulled in, with room.
        const bool isInWorkArea = Desktop::FitIntoWorkArea(wanted) == wanted;
        const Rect2i fitted =
            isInWorkArea ? wanted : Window::FitIntoWorkArea(wanted, WindowTable::With(self, &WindowState::Flags));
        maximize = maximize && isInWorkArea;
        self.Move(fitted);
    }
    // Also reached without a valid rectangle, when `Maximized` counts alone. It comes after the
    // move, so the window has its normal bounds before it is maximised.
    if (maximize)
        PeerLink::ChangeWindow(self, &WindowPeer::Maximize);
}

} // namespace Core::Windows
