#pragma once

#include "Platform/System/Descriptor.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Platform::Video {

/// Tells when a video device comes, goes or changes its access rights, which the system grants a moment after it comes.
class DeviceWatcher {
public:
    /// Watches the folder of device files. `changed` runs on the watcher's own thread, and never after its
    /// destruction. Null when the system refuses.
    static std::unique_ptr<DeviceWatcher> Create(const std::string& folder, std::function<void()> changed);

    DeviceWatcher(Descriptor events, Descriptor stop, std::function<void()> changed);
    ~DeviceWatcher();

private:
    void Run();

    /// Takes the waiting events, and tells whether any may concern a video device.
    bool TakeEvents();

    Descriptor m_events;
    Descriptor m_stop;
    std::function<void()> m_changed;
    std::jthread m_thread;
};

} // namespace Platform::Video
