/*
 * Draws a camera, a still picture or a media file into the frame that a media stream shows. The
 * setters only edit the request under the mutex and wake the manager. A step in `Process` then
 * compares the request with what is open, closes what no longer matches, replaces the frame if its
 * size changed, and opens and updates the source. While a camera or media file is open, each step
 * asks for the next.
 */
#include "Model/RealTime/Video.h"

#include "Core/Imaging/Video/VideoInputSession.h"
#include "Core/Imaging/Video/VideoReader.h"
#include "Core/Log.h"
#include "Model/RealTime/Manager.h"
#include "Model/RealTime/VideoMediaServer.h"
#include "Model/Services.h"

namespace Model::RealTime {

namespace {

// Goes by the ending alone, in upper or lower case. Any other path is left to the video reader.
bool IsStillImagePath(const String& path) {
    const String lower = path.ToLower();
    return lower.EndsWith(".jpg") || lower.EndsWith(".jpeg") || lower.EndsWith(".png");
}

} // namespace

Ref<Video> Video::Create(const Uuid& id, const String& name, Vector2i size) {
    Manager* manager = GetServices().RealTimeManager;
    // The constructor dereferences the manager, its media server and the frame, so all three are
    // checked before it runs.
    if (!manager || !manager->GetVideoMediaServer())
        return nullptr;
    Ref<Image> frame = Image::Create(size.x, size.y, false);
    if (!frame)
        return nullptr;

    Ref<Video> video = MakeRef<Video>(*manager, id, name, std::move(frame));
    video->Publish();
    manager->Register(*video);
    return video;
}

// The request copies the size before the frame is moved from, which relies on `m_request` being
// declared ahead of `m_frame`. As the sizes agree, the first step does not resize.
Video::Video(Manager& manager, const Uuid& id, const String& name, Ref<Image> frame)
    : MediaStream(*manager.GetVideoMediaServer(), 0, id),
      m_manager(manager),
      m_name(name),
      m_request{.Size = {frame->Width(), frame->Height()}},
      m_frame(std::move(frame)) {
    GetConduit()->SetImage(m_frame);
}

Video::~Video() {
    // Both calls belong in the body, while the members that a step uses still exist.
    Withdraw();
    m_manager.Unregister(*this);
}

String Video::GetName() const {
    const std::lock_guard lock(m_nameMutex);
    return m_name;
}

String Video::GetPath() const {
    return Format("VideoPlayers/{0}", GetName());
}

void Video::SetName(const String& name) {
    const std::lock_guard lock(m_nameMutex);
    m_name = name;
}

Video::States Video::GetState() const {
    const std::lock_guard lock(m_mutex);
    return m_state;
}

// Wakes the manager after unlocking, so that the woken thread need not wait for this lock. The
// caller itself may wait for a whole step, since `Process` holds the same mutex throughout.
template <typename Change>
void Video::ChangeRequest(Change change) {
    {
        const std::lock_guard lock(m_mutex);
        change();
    }
    m_manager.WakeVideos();
}

void Video::SetDeviceSource(const String& device) {
    ChangeRequest([&] {
        m_request.Device = device;
        m_request.File = {};
        m_request.State = States::Playing;
    });
}

void Video::SetFileSource(const String& path) {
    ChangeRequest([&] {
        m_request.Device = {};
        m_request.File = path;
        // Keeps a pause of the previous file from carrying over to this one.
        m_request.State = States::Playing;
    });
}

void Video::SetOutputSize(Vector2i size) {
    ChangeRequest([&] { m_request.Size = size; });
}

// Of a pause and a resume between two steps, the later holds.
void Video::Pause() {
    ChangeRequest([&] {
        // Paused counts as well, because a resume may be pending that this pause must overrule.
        // Before a source has been opened, a pause is ignored.
        if (m_state == States::Playing || m_state == States::Paused)
            m_request.State = States::Paused;
    });
}

void Video::Resume() {
    ChangeRequest([&] {
        if (m_state != States::Nothing)
            m_request.State = States::Playing;
    });
}

void Video::Restart() {
    ChangeRequest([&] { m_request.Restart = true; });
}

void Video::Process() {
    const std::lock_guard lock(m_mutex);
    const bool resized = m_request.Size != Vector2i(m_frame->Width(), m_frame->Height());
    // Sources go before the frame does, as they draw into the image they were given when opened.
    // After a resize they are opened again below with the new one.
    CloseStaleSources(resized);
    if (resized)
        ResizeFrame();

    if (m_request.Device.IsNotNull() && !m_camera)
        OpenDevice();
    // Tests the path and not `m_file`, which is also null for a still picture and after a failure.
    if (m_request.File.IsNotNull() && m_loadedFile.IsNull())
        OpenFile();

    if (m_camera)
        m_camera->UpdateImage();
    if (m_file)
        PlayFile();
    if (m_camera || m_file)
        m_manager.WakeVideos();
}

void Video::CloseStaleSources(bool all) {
    if (m_camera && (all || m_request.Device != m_openDevice)) {
        m_camera.reset();
        m_state = States::Nothing;
    }
    // Resetting the state matters to `OpenFile`, which takes Nothing as its sign of failure.
    if (m_loadedFile.IsNotNull() && (all || m_request.File != m_loadedFile)) {
        m_file.reset();
        m_loadedFile = {};
        m_state = States::Nothing;
    }
}

void Video::ResizeFrame() {
    if (Ref<Image> frame = Image::Create(m_request.Size.x, m_request.Size.y, false)) {
        // The conduit and the sources must share one image, so both references change together.
        m_frame = frame;
        GetConduit()->SetImage(std::move(frame));
    }
}

void Video::OpenDevice() {
    m_openDevice = m_request.Device;
    m_camera = std::make_unique<Core::Imaging::Video::VideoInputSession>(m_openDevice);
    m_camera->SetTarget(m_frame);
    m_camera->Start();
    m_camera->Reconnect();
    m_state = States::Playing;
}

void Video::OpenFile() {
    // Noted before the attempt, so that a failure is not repeated at every step.
    m_loadedFile = m_request.File;
    if (IsStillImagePath(m_loadedFile)) {
        ShowStillImage();
    } else if ((m_file = Core::Imaging::Video::VideoReader::Create(m_loadedFile))) {
        m_file->Reader().SetTarget(m_frame);
        m_file->Reader().Start();
        m_state = States::Playing;
    }
    if (m_state == States::Nothing)
        Log::Error("The video source {0} cannot be opened", m_loadedFile);
}

void Video::ShowStillImage() {
    const Ref<Image> picture = Image::LoadFile(m_loadedFile, false, false);
    if (!picture)
        return;
    m_frame->ScaleFrom32BitPixels(picture->Pixels().data(), picture->Width(), picture->Height(), picture->Stride());
    m_frame->IncrementRevision();
    m_state = States::StillImage;
}

void Video::PlayFile() {
    Core::Imaging::Video::SourceReader& reader = m_file->Reader();
    if (m_state != m_request.State) {
        m_state = m_request.State;
        if (m_state == States::Paused)
            reader.Pause();
        else
            reader.Start();
    }

    reader.UpdateImage();
    // The flag is taken first, so a restart that coincides with the end of the stream rewinds once
    // and not again at the next step.
    if (std::exchange(m_request.Restart, false) || reader.IsEndOfStream())
        reader.Rewind();
}

} // namespace Model::RealTime
