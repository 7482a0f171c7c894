#pragma once

#include "Platform/Video/DeviceWatcher.h"

namespace Core::Imaging::Video {

/// Reopens lost cameras when they come back, for as long as it lives. Media files play without one.
class VideoFramework {
public:
    /// Null when the system will not tell of device changes.
    static std::unique_ptr<VideoFramework> Create(const std::string& deviceFolder = "/dev");

    explicit VideoFramework(std::unique_ptr<Platform::Video::DeviceWatcher> watcher) : m_watcher(std::move(watcher)) {}

private:
    std::unique_ptr<Platform::Video::DeviceWatcher> m_watcher;
};

} // namespace Core::Imaging::Video
