#pragma once

#include "Communication/Base/MediaStream.h"
#include "Core/Types/Composite/Vector2i.h"

#include <memory>
#include <mutex>

namespace Core::Imaging::Video {
class VideoInputSession;
class VideoReader;
} // namespace Core::Imaging::Video

namespace Model::RealTime {

class Manager;

/// Shows a camera, a still picture or a looping media file as a media stream. Its node only makes requests, from any
/// thread; the manager's video thread opens, closes and copies. A source that fails leaves the last picture, and is not
/// tried again until the request changes.
class Video final : public Communication::Base::MediaStream {
public:
    enum class States { Nothing = 0, StillImage = 1, Playing = 2, Paused = 3 };

    /// A published stream under the node's identifier, with a black frame of `size` pixels. Null when the services have
    /// no real-time manager that can show videos, or the frame cannot be made.
    static Ref<Video> Create(const Uuid& id, const String& name, Vector2i size);

    /// For `Create` only.
    Video(Manager& manager, const Uuid& id, const String& name, Ref<Image> frame);

    /// Waits for a running step of the video thread.
    ~Video() override;

    String GetName() const override;
    String GetPath() const override;
    void SetName(const String& name);

    /// What the last step has left.
    States GetState() const;

    /// Each replaces the other, and plays.
    void SetDeviceSource(const String& device);
    void SetFileSource(const String& path);

    /// A new size opens the source anew.
    void SetOutputSize(Vector2i size);

    /// Only a media file follows these. A restart while paused holds it at its first frame.
    void Pause();
    void Resume();
    void Restart();

    /// One step, for the manager.
    void Process();

private:
    struct Request {
        States State = States::Nothing;
        Vector2i Size;
        String Device;
        String File;
        bool Restart = false;
    };

    template <typename Change>
    void ChangeRequest(Change change);

    void CloseStaleSources(bool all);
    void ResizeFrame();
    void OpenDevice();
    void OpenFile();
    void ShowStillImage();
    void PlayFile();

    Manager& m_manager;

    /// A leaf: the name is read under the communication manager's lock, while a step may take long.
    mutable std::mutex m_nameMutex;
    String m_name;

    mutable std::mutex m_mutex;
    Request m_request;
    States m_state = States::Nothing;
    Ref<Image> m_frame;
    String m_openDevice;
    String m_loadedFile;
    std::unique_ptr<Core::Imaging::Video::VideoInputSession> m_camera;
    std::unique_ptr<Core::Imaging::Video::VideoReader> m_file;
};

} // namespace Model::RealTime
