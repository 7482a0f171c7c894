#pragma once

#include <memory>
#include <vector>

namespace Platform::Desktop {

class Peer;

/// For long work on the main thread that keeps its loop from running, such as a still that the thread draws: between
/// the steps of the work, `Serve` handles what must not wait for its end. That is the window manager's pings, which
/// tell it that the program is alive, and the painting and input of the window that shows the work, whose handlers may
/// run. Everything else waits, so that nothing else of the program runs meanwhile: posted calls, timers, socket
/// notifiers, and the painting, geometry and input of the other windows, which is given to them as the filter ends. The
/// window manager's requests to close a window are taken from the toolkit, which would ignore those for the windows
/// that a modal one holds, and handed to the caller. Main thread only.
class BusyFilter {
public:
    /// `busy` is the top-level window that shows the work.
    explicit BusyFilter(const Peer& busy);
    ~BusyFilter();

    BusyFilter(const BusyFilter&) = delete;
    BusyFilter& operator=(const BusyFilter&) = delete;

    /// Handles what has come, for at most a few tens of milliseconds. Gives the windows whose close the window manager
    /// has asked for since the last call, each once.
    std::vector<const Peer*> Serve();

private:
    class Filter;

    std::unique_ptr<Filter> m_filter;
};

} // namespace Platform::Desktop
