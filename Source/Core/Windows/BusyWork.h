#pragma once

#include "Core/Windows/WindowHandle.h"

#include <memory>

namespace Platform::Desktop {
class BusyFilter;
}

namespace Core::Windows {

/// Long work that a window does on the main thread, where it keeps the loop from running, such as a still that the
/// Save image dialog draws. Between its steps it calls `Answer`, which keeps the desktop from taking the program for
/// hung, and lets the window's own input through: a key or a click there calls the window's handlers as usual. The rest
/// of the program waits meanwhile, so that nothing that the work holds is taken again: posted calls, timers, and the
/// painting and input of the other windows, which they get when the work ends. Main thread only.
class BusyWork {
public:
    explicit BusyWork(WindowHandle window);
    ~BusyWork();

    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;

    /// False when the work should stop, as the program is to end (SIGTERM, SIGINT or SIGHUP) or a window is to close
    /// (the window manager asked). A window closes once the modal windows that hold it have closed.
    [[nodiscard]] bool Answer();

private:
    WindowHandle m_window;
    std::unique_ptr<Platform::Desktop::BusyFilter> m_filter;
    bool m_stopping = false;
};

} // namespace Core::Windows
