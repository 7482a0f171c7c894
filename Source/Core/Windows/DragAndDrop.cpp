/*
 * Carries a drag from its start to its end, asking the window under the pointer for an answer and
 * showing the matching cursor. `Start` comes first, then any number of `Move` calls, then one
 * `Drop` or `Cancel`. Calls to a target can let other work in, so the state is checked again after
 * them.
 */
#include "Core/Windows/DragAndDrop.h"

#include "Core/Windows/Desktop.h"
#include "Core/Windows/Window.h"

namespace Core::Windows {
namespace {

// Relies on the order of the enumerators: 2 to 5 accept, while 0 and 1 do not.
bool AllowsDrop(DropEffect effect) {
    return effect >= DropEffect::Accepted && effect <= DropEffect::AcceptedHereAlternative;
}

bool DependsOnPosition(DropEffect effect) {
    return effect == DropEffect::Undecided || effect == DropEffect::AcceptedHere ||
           effect == DropEffect::AcceptedHereAlternative;
}

Cursor DragCursorFor(DropEffect effect) {
    if (!AllowsDrop(effect))
        return Cursor::DragRefuse;
    const bool plain = effect == DropEffect::Accepted || effect == DropEffect::AcceptedHere;
    return plain ? Cursor::DragAccept : Cursor::DragAcceptAlternative;
}

} // namespace

void DragAndDrop::Start(WindowHandle source) {
    m_source = m_target = source;
    // Since the source counts as the first target, this value is what makes the first move ask it.
    m_effect = DropEffect::Undecided;
    m_isRunning = true;
    source.GrabMouse();
    Desktop::SetDragCursor(DragCursorFor(m_effect));
}

void DragAndDrop::Move(Vector2i screenPosition) {
    const WindowHandle under = WindowHandle::AtPoint(screenPosition);
    if (under == m_target && !DependsOnPosition(m_effect))
        return;
    if (under != m_target)
        LeaveTarget();
    // Each wait serves sent calls, of which one may have destroyed the source.
    if (!m_isRunning)
        return;

    m_target = under;
    DropEffect effect = DropEffect::Refused;
    under.Invoke([&] { effect = Window::FromHandle(under)->DragQuery(*this, under.ScreenToClient(screenPosition)); });
    if (m_isRunning && std::exchange(m_effect, effect) != effect)
        Desktop::SetDragCursor(DragCursorFor(effect));
}

void DragAndDrop::Drop(Vector2i screenPosition) {
    // Cleared first, so that a `Move` still waiting for a target's answer does not set the cursor
    // again.
    m_isRunning = false;
    WindowHandle::ReleaseMouse();
    // Now and not at the end, since the target may ask the user something.
    Desktop::SetDragCursor(std::nullopt);

    const WindowHandle target = m_target;
    const bool dropped = AllowsDrop(m_effect) && target.InvokeModal([&] {
        Window::FromHandle(target)->Drop(*this, target.ScreenToClient(screenPosition));
    });
    if (dropped)
        target.SetFocus();
    // The handler belongs to the source, which the drop may have destroyed.
    if (dropped && !m_source.Exists())
        m_handler = nullptr;
    if (m_handler && dropped)
        m_handler->OnDropped(*this);
    if (m_handler)
        m_handler->OnDragEnded(*this);
    LeaveTarget();
}

void DragAndDrop::Cancel() {
    // Makes `Drop` pass over the target, so the empty position goes unused, while the handler
    // still hears of the end.
    m_effect = DropEffect::Refused;
    Drop({});
}

void DragAndDrop::LeaveTarget() {
    // Emptied before the call, so that a drag ended during the wait does not tell the same window
    // twice.
    const WindowHandle target = std::exchange(m_target, {});
    target.Invoke([target] { Window::FromHandle(target)->DragLeave(); });
}

} // namespace Core::Windows
