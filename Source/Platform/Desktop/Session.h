#pragma once

#include "Platform/Desktop/Geometry.h"
#include "Platform/System/Descriptor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QApplication;
struct xcb_connection_t;

namespace Platform::Desktop {

/// The connection to the desktop. The thread that opens it is the main thread, and the only one to use it. Every event
/// loop that runs there, Qt's own included, also drains that thread's message queue.
class Session {
public:
    /// Null when there is no display to reach. `onDpiChanged` is called when `Dpi` may give something new, and
    /// `onEndAsked`, with the signal's number, when SIGTERM, SIGINT or SIGHUP asks the program to end. The first of
    /// them is caught from before the toolkit starts, and reaches `onEndAsked` in the first loop that runs; the next,
    /// of any of these kinds, ends the program at once. One that the program was started ignoring, as under nohup,
    /// stays ignored.
    static std::unique_ptr<Session> Open(std::function<void()> onDpiChanged, std::function<void(int)> onEndAsked);
    ~Session();

    /// Rejects the toolkit's own dialogs and closes its popup menus, so that the loops that wait for them return.
    void EndModalLoops();

    /// Passes on a SIGTERM, SIGINT or SIGHUP that has come, at once, as the loop would: for work on the main thread
    /// that keeps the loop from running, between its steps.
    void HearEndSignals();

    /// Handles events until `done` holds, and sleeps while there are none. It may be nested.
    void RunUntil(const std::function<bool()>& done);

    int Dpi() const;

    /// How far, in pixels, the pointer moves with a button down before that is a drag.
    int DragDistance() const;

    /// What the panels leave free of the screen nearest to a point.
    std::optional<Rect> WorkAreaNear(Point point) const;

    /// The address of a session bus that took a connection and said nothing, which this run does without, and so
    /// without the accessibility bridge. Empty when the bus answered, or there is none.
    const std::string& SilentBus() const { return m_silentBus; }

    /// The accessibility service that did not answer, which this run does without, and so without accessibility.
    /// Empty when they answered, or the run goes without the session bus.
    const std::string& SilentAccessibility() const { return m_silentAccessibility; }

private:
    Session() = default;

    /// The pipe and the handlers, which the toolkit does not need.
    void CatchEndSignals();
    /// Knocks on the session bus and asks the accessibility services, and has the toolkit do without those that would
    /// keep it waiting. SIGTERM and SIGINT cut it short.
    void LookAtBuses(xcb_connection_t* display);
    /// The toolkit's watch on the pipe.
    void WatchEndSignals(std::function<void(int)> onEndAsked);

    // The signal handler writes to this pipe, which outlives the toolkit's watch on it.
    Descriptor m_endReader;
    Descriptor m_endWriter;
    std::function<void(int)> m_onEndAsked;
    std::unique_ptr<QApplication> m_application;
    std::string m_silentBus;
    std::string m_silentAccessibility;
};

} // namespace Platform::Desktop
