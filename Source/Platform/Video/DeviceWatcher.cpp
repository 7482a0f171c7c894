/*
 * Reports changes to device files whose names start with "video" from a thread that sleeps in
 * `poll` on two descriptors, the inotify queue and an eventfd that ends it. Each relevant burst of
 * events is reported at once and again after a quiet half second.
 */
#include "Platform/Video/DeviceWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <iterator>
#include <string_view>

namespace Platform::Video {

std::unique_ptr<DeviceWatcher> DeviceWatcher::Create(const std::string& folder, std::function<void()> changed) {
    Descriptor events(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    Descriptor stop(eventfd(0, EFD_CLOEXEC));
    if (!stop.IsOpen() || inotify_add_watch(events.Number(), folder.c_str(), IN_CREATE | IN_DELETE | IN_ATTRIB) < 0)
        return nullptr;
    return std::make_unique<DeviceWatcher>(std::move(events), std::move(stop), std::move(changed));
}

DeviceWatcher::DeviceWatcher(Descriptor events, Descriptor stop, std::function<void()> changed)
    : m_events(std::move(events)),
      m_stop(std::move(stop)),
      m_changed(std::move(changed)),
      m_thread([this] { Run(); }) {}

DeviceWatcher::~DeviceWatcher() {
    // Wakes the thread for good. `m_thread` is declared last, so it is joined before the callback
    // and the descriptors it uses are destroyed.
    eventfd_write(m_stop.Number(), 1);
}

void DeviceWatcher::Run() {
    // The links to a device appear after the device, in folders that are not watched, so a change is told again later.
    constexpr int SettlingMilliseconds = 500;
    constexpr int NoTimeOut = -1;

    pollfd watched[] = {{m_stop.Number(), POLLIN}, {m_events.Number(), POLLIN}};
    for (bool settling = false;;) {
        const int ready = poll(watched, std::size(watched), settling ? SettlingMilliseconds : NoTimeOut);
        // Looked at before the events, so that a pending stop wins over a pending change.
        if (watched[0].revents != 0)
            return;
        if (ready == 0 || TakeEvents()) {
            // A timeout ends the settling, while a new relevant event starts it again.
            settling = ready != 0;
            m_changed();
        }
    }
}

bool DeviceWatcher::TakeEvents() {
    bool relevant = false;
    alignas(inotify_event) char bytes[4096];
    // The queue does not block, so the read that finds it empty fails and ends the loop.
    for (ssize_t size; (size = read(m_events.Number(), bytes, sizeof bytes)) > 0;) {
        for (const char* next = bytes; next < bytes + size;) {
            const auto& event = *reinterpret_cast<const inotify_event*>(next);
            const bool namesVideo = event.len != 0 && std::string_view(event.name).starts_with("video");
            // An overflow has no name, but means that events were lost, perhaps one for a video
            // device.
            relevant = relevant || namesVideo || (event.mask & IN_Q_OVERFLOW);
            next += sizeof(inotify_event) + event.len;
        }
    }
    return relevant;
}

} // namespace Platform::Video
