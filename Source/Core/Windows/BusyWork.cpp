/*
 * Keeps the desktop served during long main-thread work through a filter on the root window's
 * peer, and turns close requests and end signals into one answer: go on or stop.
 */
#include "Core/Windows/BusyWork.h"

#include "Core/Windows/Desktop.h"
#include "Core/Windows/PeerLink.h"
#include "Platform/Desktop/BusyFilter.h"

#include <cassert>

namespace Core::Windows {

BusyWork::BusyWork(WindowHandle window) : m_window(window) {
    assert(Desktop::IsMainThread());
    if (const Platform::Desktop::Peer* const peer = PeerLink::PeerOf(window.GetRoot()))
        m_filter = std::make_unique<Platform::Desktop::BusyFilter>(*peer);
}

BusyWork::~BusyWork() = default;

bool BusyWork::Answer() {
    if (m_filter) {
        for (const Platform::Desktop::Peer* const closing : m_filter->Serve()) {
            // Posted through the modal windows, which hold it until they have closed.
            PeerLink::HandleOf(closing).PostClose();
            // Never reset, so after one close request each later call returns false too.
            m_stopping = true;
        }
    }
    Desktop::HearEndSignals();
    return !m_stopping && !Desktop::IsEnding();
}

} // namespace Core::Windows
