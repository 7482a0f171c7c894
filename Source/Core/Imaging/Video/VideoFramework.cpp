/*
 * Hands `VideoInputSession::ReconnectAll` to a watcher of the device folder, and makes a framework
 * only when that watcher could be created.
 */
#include "Core/Imaging/Video/VideoFramework.h"

#include "Core/Imaging/Video/VideoInputSession.h"

namespace Core::Imaging::Video {

std::unique_ptr<VideoFramework> VideoFramework::Create(const std::string& deviceFolder) {
    auto watcher = Platform::Video::DeviceWatcher::Create(deviceFolder, VideoInputSession::ReconnectAll);
    return watcher ? std::make_unique<VideoFramework>(std::move(watcher)) : nullptr;
}

} // namespace Core::Imaging::Video
