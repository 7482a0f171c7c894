#pragma once

#include "Core/Types/Color.h"
#include "Core/Windows/WindowTypes.h"

#include <functional>
#include <optional>

/// What the toolkit's windows share: the display, the main thread's loop, the mouse pointer and the desktop's look.
/// Any thread may call these unless they say otherwise.
namespace Core::Windows::Desktop {

/// Connects to the display and makes the calling thread the main thread; the first window does it when nobody has.
/// Without a display it writes a line to standard error and gives false.
bool Open();

/// Destroys the windows that are left and disconnects. Main thread.
void Close();

bool IsOpen();
bool IsMainThread();

/// Whether SIGTERM, SIGINT or SIGHUP has asked the program to end. The modal windows have then closed, no other opens,
/// and `Run` returns, so that the program ends as it does after Exit.
bool IsEnding();

/// Passes on a SIGTERM, SIGINT or SIGHUP that has come, at once, for work that keeps the main loop from running. Main
/// thread.
void HearEndSignals();

/// Handles the main thread's events until `Quit`. Main thread.
void Run();

/// Ends `Run`, once any modal window has closed. It is kept for a loop that has yet to start.
void Quit();

/// Handles the main thread's events until `done` holds; it is asked after each of them. Main thread.
void RunUntil(const std::function<bool()>& done);

/// Runs `call` on the main thread: at once when this is it, and otherwise later.
void RunOnMainThread(std::function<void()> call);

/// Runs `call` on the main thread and waits, serving the calls that are sent to this thread. False when it did not run.
bool Send(const std::function<void()>& call);

/// For a `call` that waits for the user: it runs on the main thread while this thread goes on with its posts, sizes
/// and frames. The caller holds neither the render lock nor the document lock. False, without the call, once the
/// program is ending.
bool RunModal(const std::function<void()>& call);

/// The screen's logical resolution, which is that of every window.
int GetDpi();

/// Puts another resolution in place of the screen's, or with nothing goes back to it. Main thread.
void OverrideDpi(std::optional<int> dpi);

/// In pixels.
int GetDragDistance();

Color GetSystemColor(SystemColor color);

/// What the panels leave free of the monitor nearest to a point; invalid when there is none.
Rect2i GetWorkArea(Vector2i near);

/// `area` made no wider and no higher than `work`, and then shifted into it.
Rect2i FitInto(Rect2i area, const Rect2i& work);

/// Fits a rectangle of the screen into the work area of the monitor nearest its centre. Nothing changes when there is
/// none.
Rect2i FitIntoWorkArea(Rect2i area);

/// On the screen. Off the main thread it is where the latest mouse event was.
Vector2i GetCursorPosition();

/// Moves that were on their way before this are not reported.
void SetCursorPosition(Vector2i position);

/// The pointer is hidden while it has been hidden more often than shown.
void ShowCursor(bool show);

/// Shows the cursor of a drag over every window, or with nothing gives each its own back.
void SetDragCursor(std::optional<Cursor> cursor);

/// As of the latest key or mouse event.
Modifiers GetModifiers();

} // namespace Core::Windows::Desktop
