#pragma once

#include "Platform/Desktop/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace Platform::Desktop {

/// The connection to the desktop. The thread that opens it is the main thread, and the only one to use it. Every event
/// loop that runs there, Qt's own included, also drains that thread's message queue.
class Session {
public:
    /// Null when there is no display to reach. `onDpiChanged` is called when `Dpi` may give something new.
    static std::unique_ptr<Session> Open(std::function<void()> onDpiChanged);
    ~Session();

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

private:
    Session() = default;

    std::unique_ptr<QApplication> m_application;
    std::string m_silentBus;
};

} // namespace Platform::Desktop
