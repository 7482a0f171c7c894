/*
 * Finds the source for a file path or for a camera's name or link, and leaves the opening to
 * `FFmpegSource`. For a camera it lists the video devices in order of their numbers, asks each for
 * its name through V4L2, and takes the first match.
 */
#include "Platform/Video/Source.h"

#include "Platform/System/Descriptor.h"
#include "Platform/Video/FFmpegSource.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace Platform::Video {
namespace {

/// "/dev/video0", "/dev/video1" and so on, by number.
std::vector<std::string> VideoDevicePaths() {
    std::vector<std::string> paths;
    std::error_code error;
    // An error makes the iterator equal to `end`, so an unreadable folder gives a shorter or empty
    // list.
    for (std::filesystem::directory_iterator entry("/dev", error), end; entry != end; entry.increment(error)) {
        if (entry->path().filename().native().starts_with("video"))
            paths.push_back(entry->path());
    }
    // Shorter paths come first, which puts "/dev/video2" before "/dev/video10".
    std::ranges::sort(paths, {},
                      [](const std::string& path) { return std::pair(path.size(), std::string_view(path)); });
    return paths;
}

/// None for a device that delivers no pictures, such as the one for a camera's metadata.
std::optional<std::string> CameraName(const std::string& path) {
    const Descriptor device(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    v4l2_capability capability{};
    if (ioctl(device.Number(), VIDIOC_QUERYCAP, &capability) != 0)
        return std::nullopt;
    // `capabilities` covers the whole device with all its nodes, `device_caps` just the node that
    // was opened. Without the latter, a metadata node could pass for a camera.
    const bool describesItself = capability.capabilities & V4L2_CAP_DEVICE_CAPS;
    if (!((describesItself ? capability.device_caps : capability.capabilities) & V4L2_CAP_VIDEO_CAPTURE))
        return std::nullopt;
    // The name ends at the first zero, or at the end of the array if there is none.
    return std::string(capability.card, std::ranges::find(capability.card, 0));
}

} // namespace

std::unique_ptr<Source> OpenFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    return FFmpegSource::Create(FFmpegSource::Kinds::File, path);
}

std::unique_ptr<Source> OpenCamera(const std::string& linkOrName) {
    std::error_code error;
    // Follows links to the device file itself. For a plain name this normally fails and leaves an
    // empty path, which equals no device path.
    const std::filesystem::path linked = std::filesystem::canonical(linkOrName, error);
    for (const std::string& path : VideoDevicePaths()) {
        const std::optional<std::string> name = CameraName(path);
        if (name && (*name == linkOrName || linked == path))
            return FFmpegSource::Create(FFmpegSource::Kinds::Camera, path);
    }
    return nullptr;
}

} // namespace Platform::Video
