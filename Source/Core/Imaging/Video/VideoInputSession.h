#pragma once

#include "Core/Imaging/Video/SourceReader.h"

#include <functional>

namespace Core::Imaging::Video {

/// The use of one camera, which outlasts its being unplugged: while a `VideoFramework` exists, a closed session opens
/// by itself when its device comes back. Any thread may call. Its lock is taken before its reader's.
class VideoInputSession {
public:
    using Opener = std::function<std::unique_ptr<Platform::Video::Source>(const std::string& linkOrName)>;

    /// A closed session. `device` is the camera's name, or a path that leads to it.
    explicit VideoInputSession(const String& device, Opener opener = Platform::Video::OpenCamera);

    /// Waits for a reconnection that is under way.
    ~VideoInputSession();

    /// Opens the device, if the session is closed and the device is there.
    void Reconnect();

    /// Reconnects every session that exists.
    static void ReconnectAll();

    bool IsOpen() const;

    /// Both hold for the open device and for every later one.
    void SetTarget(Ref<Image> target);
    void Start();

    /// Copies the latest frame into the target. When the device has failed, the session closes and the target keeps
    /// its picture. Returns whether the session is open.
    bool UpdateImage();

private:
    const std::string m_device;
    const Opener m_opener;

    std::mutex m_openingMutex; ///< Held while the device is opened, which is slow and must not hold up the rest.
    mutable std::mutex m_mutex;
    std::unique_ptr<SourceReader> m_reader;
    Ref<Image> m_target;
    bool m_started = false;
};

} // namespace Core::Imaging::Video
