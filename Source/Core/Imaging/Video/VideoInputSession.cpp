/*
 * Keeps what the caller asked for, a target and whether to run, apart from the reader that serves
 * it, so that a lost reader can be replaced. `UpdateImage` drops a reader that failed;
 * `ReconnectAll` reaches each registered session, whose `Reconnect` opens the device and applies
 * the stored wishes to the new reader.
 */
#include "Core/Imaging/Video/VideoInputSession.h"

#include "Core/Concurrency/HandlerList.h"

namespace Core::Imaging::Video {
namespace {

// Built at first use, so it exists before any session enters it.
Concurrency::HandlerList<VideoInputSession>& SessionRegistry() {
    static Concurrency::HandlerList<VideoInputSession> sessions;
    return sessions;
}

} // namespace

VideoInputSession::VideoInputSession(const String& device, Opener opener)
    : m_device(device.ToUtf8()), m_opener(std::move(opener)) {
    SessionRegistry().Add(this);
}

VideoInputSession::~VideoInputSession() {
    SessionRegistry().Remove(this);
}

void VideoInputSession::ReconnectAll() {
    SessionRegistry().Notify(&VideoInputSession::Reconnect);
}

void VideoInputSession::Reconnect() {
    // Of two threads that reconnect at once, the second waits here and then finds the session
    // open.
    const std::scoped_lock opening(m_openingMutex);
    if (IsOpen())
        return;
    auto reader = SourceReader::Create(m_opener(m_device), SourceReader::Modes::LiveDevice);
    if (!reader)
        return;

    // The target and the start are read only now, as both may have changed during the opening.
    const std::scoped_lock lock(m_mutex);
    m_reader = std::move(reader);
    m_reader->SetTarget(m_target);
    if (m_started)
        m_reader->Start();
}

bool VideoInputSession::IsOpen() const {
    const std::scoped_lock lock(m_mutex);
    return m_reader != nullptr;
}

void VideoInputSession::SetTarget(Ref<Image> target) {
    const std::scoped_lock lock(m_mutex);
    m_target = std::move(target);
    if (m_reader)
        m_reader->SetTarget(m_target);
}

void VideoInputSession::Start() {
    const std::scoped_lock lock(m_mutex);
    m_started = true;
    if (m_reader)
        m_reader->Start();
}

bool VideoInputSession::UpdateImage() {
    const std::scoped_lock lock(m_mutex);
    if (m_reader && !m_reader->UpdateImage())
        m_reader.reset();
    return m_reader != nullptr;
}

} // namespace Core::Imaging::Video
