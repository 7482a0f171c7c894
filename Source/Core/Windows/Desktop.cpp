/*
 * Owns the connection to the display and lets other threads work through it. `Open` puts the
 * session into state that belongs to the main thread and then publishes that thread's message
 * queue. `IsOpen` tests for this queue, and `RunOnMainThread`, `Send` and `RunModal` pass their
 * work through it. `Quit` and an end signal both set the flag that `Run` waits for. Resolution,
 * drag distance, pointer position and held keys are also kept where other threads can read them
 * without a call to the main thread.
 */
#include "Core/Windows/Desktop.h"

#include "Core/BuiltInFiles.h"
#include "Core/Log.h"
#include "Core/Windows/PeerLink.h"
#include "Core/Windows/WindowTable.h"
#include "Platform/Desktop/Pointer.h"
#include "Platform/Desktop/Session.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace Core::Windows::Desktop {
namespace {

namespace Pointer = Platform::Desktop::Pointer;

/// Only the main thread touches this. It is never destroyed, as Qt cannot be taken down once `main` has returned.
struct MainThreadState {
    std::unique_ptr<Platform::Desktop::Session> Session;
    bool QuitRequested = false;
    std::optional<int> DpiOverride;
    int CursorHides = 0;
    std::optional<Cursor> DragCursor;
};
MainThreadState& mainState = *new MainThreadState;

// Zero until the first signal. `Close` does not reset it, so `RunModal` goes on refusing even if
// the desktop is opened again.
std::atomic<int> endingSignal = 0;
// These two are copies of what the session reports, atomic because other threads read them.
std::atomic<int> currentDpi = ReferenceDpi;
std::atomic<int> dragDistance = 4;

std::shared_ptr<Platform::MessageQueue> MainQueue() {
    // The caller gets a shared pointer of its own, so the queue stays alive in its hands even when
    // `Close` resets the shared one meanwhile.
    return WindowTable::Shared([](const SharedState& shared) { return shared.MainQueue; });
}

void UpdateDpi() {
    // There may be no session yet, since an override can be set before `Open`.
    const int screenDpi = mainState.Session ? mainState.Session->Dpi() : ReferenceDpi;
    const int now = mainState.DpiOverride.value_or(screenDpi);
    // The windows hear of a change only when the effective value differs, so a new screen
    // resolution goes unnoticed under an override.
    if (const int before = currentDpi.exchange(now); before != now)
        PeerLink::ChangeDpi(before, now);
}

void DefineDragCursors() {
    constexpr std::pair<Cursor, std::string_view> Pictures[] = {
        {Cursor::DragAccept, "Cursors/DragAccept.png"},
        {Cursor::DragAcceptAlternative, "Cursors/DragAcceptAlternative.png"},
        {Cursor::DragRefuse, "Cursors/DragRefuse.png"}};
    constexpr Platform::Desktop::Point ArrowTip{2, 2};
    for (const auto& [cursor, name] : Pictures)
        if (const EmbeddedFile* file = BuiltInFiles::Find(name))
            Pointer::Define(cursor, file->Data, ArrowTip);
}

/// Ends the loops of the modal windows, and then the main loop, as Exit would.
void EndOnSignal(int signal) {
    // Only the first signal goes further; a later one just replaces the stored number.
    if (endingSignal.exchange(signal) != 0)
        return;
    Log::Notice("SIG{0} asks the program to end. It closes its windows and ends in order.",
                String::FromUtf8(sigabbrev_np(signal)));
    mainState.Session->EndModalLoops();
    mainState.QuitRequested = true;
}

void UpdateCursorOverride() {
    // Hiding wins over the cursor of a drag. With neither, the empty value gives each window its
    // own cursor back.
    Pointer::Override(mainState.CursorHides > 0 ? Cursor::Hidden : mainState.DragCursor);
}

} // namespace

bool Open() {
    if (IsOpen())
        return true;
    mainState.Session = Platform::Desktop::Session::Open(UpdateDpi, EndOnSignal);
    if (!mainState.Session) {
        std::fputs("Cannot open a window: there is no X display to connect to. Is DISPLAY set?\n", stderr);
        return false;
    }
    if (const std::string& bus = mainState.Session->SilentBus(); !bus.empty()) {
        Log::Error("The session bus {0} does not answer. This run goes without it, and so without accessibility.",
                   String::FromUtf8(bus));
    }
    if (const std::string& service = mainState.Session->SilentAccessibility(); !service.empty())
        Log::Error("For accessibility, {0} does not answer. This run goes without accessibility.",
                   String::FromUtf8(service));
    dragDistance = mainState.Session->DragDistance();
    DefineDragCursors();
    UpdateDpi();
    const Vector2i cursor = FromPlatform(Pointer::Position());
    // Publishing the queue makes `IsOpen` true and lets other threads in, so it waits until the
    // session is in place.
    WindowTable::Shared([&](SharedState& shared) {
        shared.MainQueue = Platform::MessageQueue::Current();
        shared.CursorPosition = cursor;
    });
    return true;
}

void Close() {
    if (!IsOpen())
        return;
    assert(IsMainThread());
    // The order is the reverse of `Open`: windows go while queue and session still exist, then the
    // queue, so that new calls from other threads are turned away, and the session last.
    for (const WindowHandle window : WindowTable::TopLevelWindows())
        window.Destroy();
    WindowTable::Shared([](SharedState& shared) { shared.MainQueue.reset(); });
    mainState = {};
}

bool IsOpen() {
    return MainQueue() != nullptr;
}

bool IsEnding() {
    return endingSignal != 0;
}

bool IsMainThread() {
    const auto queue = MainQueue();
    return queue && queue->IsCurrent();
}

void HearEndSignals() {
    if (IsMainThread())
        mainState.Session->HearEndSignals();
}

void Run() {
    RunUntil([] { return mainState.QuitRequested; });
    // Cleared after the loop and not before it, so that a `Quit` that came early still ends the
    // next `Run`.
    mainState.QuitRequested = false;
}

void Quit() {
    RunOnMainThread([] { mainState.QuitRequested = true; });
}

void RunUntil(const std::function<bool()>& done) {
    if (IsMainThread())
        mainState.Session->RunUntil(done);
}

void RunOnMainThread(std::function<void()> call) {
    const auto queue = MainQueue();
    if (!queue)
        return;
    if (queue->IsCurrent())
        return call();
    // The call may come up only after `Close` has dropped the session, and is then skipped.
    queue->Post([call = std::move(call)] {
        if (mainState.Session)
            call();
    });
}

bool Send(const std::function<void()>& call) {
    const auto queue = MainQueue();
    return queue && queue->Send(call);
}

bool RunModal(const std::function<void()>& call) {
    // The order matters: `Open` has to succeed before the queue can be used without a test for
    // null.
    return Open() && !IsEnding() && MainQueue()->SendModal(call);
}

int GetDpi() {
    return currentDpi;
}

void OverrideDpi(std::optional<int> dpi) {
    mainState.DpiOverride = dpi;
    UpdateDpi();
}

int GetDragDistance() {
    return dragDistance;
}

Color GetSystemColor(SystemColor color) {
    return Color::FromArgb(Platform::Desktop::GetSystemColor(color));
}

Rect2i GetWorkArea(Vector2i near) {
    std::optional<Platform::Desktop::Rect> found;
    // `Send` waits, so the call can write to a local variable. If it did not run, `found` stays
    // empty and the result is invalid.
    Send([&] { found = mainState.Session->WorkAreaNear(ToPlatform(near)); });
    return found ? FromPlatform(*found) : Rect2i();
}

Rect2i FitInto(Rect2i area, const Rect2i& work) {
    if (!area.Valid || !work.Valid)
        return area;
    const Vector2i size = Min(area.GetSize(), work.GetSize());
    // The furthest position at which `size` still fits. For a work area of 1920 by 1040 at the
    // origin, a 400 by 300 rectangle at (1800, 100) has its last position at (1520, 740) and so
    // moves to (1520, 100).
    const Vector2i last = work.GetPosition() + work.GetSize() - size;
    return Rect2i::FromSize(Max(Min(area.GetPosition(), last), work.GetPosition()), size);
}

Rect2i FitIntoWorkArea(Rect2i area) {
    return FitInto(area, GetWorkArea(area.GetPosition() + area.GetSize() / 2));
}

Vector2i GetCursorPosition() {
    if (IsMainThread())
        return FromPlatform(Pointer::Position());
    return WindowTable::Shared([](const SharedState& shared) { return shared.CursorPosition; });
}

void SetCursorPosition(Vector2i position) {
    // Stored before the pointer moves, so that other threads read the new position without waiting
    // for a mouse event.
    WindowTable::Shared([&](SharedState& shared) { shared.CursorPosition = position; });
    PeerLink::Warp([position] { Pointer::Warp(ToPlatform(position)); });
}

void ShowCursor(bool show) {
    RunOnMainThread([show] {
        // A count and not a flag, so that hides can nest: after two hides and one show it is 1,
        // and the pointer stays hidden.
        mainState.CursorHides += show ? -1 : 1;
        UpdateCursorOverride();
    });
}

void SetDragCursor(std::optional<Cursor> cursor) {
    RunOnMainThread([cursor] {
        mainState.DragCursor = cursor;
        UpdateCursorOverride();
    });
}

Modifiers GetModifiers() {
    return WindowTable::Shared([](const SharedState& shared) { return shared.Held; });
}

} // namespace Core::Windows::Desktop
