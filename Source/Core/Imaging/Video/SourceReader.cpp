/*
 * Decodes on a thread of its own and shows at the consumer's pace. `RequestSample` wakes `Decode`,
 * which reads a frame, converts it into `m_nextFrame` and swaps that with `m_frame`; `UpdateImage`
 * copies `m_frame` to the target and moves the clock, which decides whether a file needs its next
 * frame. `m_mutex` guards the shared state but is released while a frame is read or converted. A
 * seek found in `m_pendingSeek` after such a gap marks the work in hand as outdated.
 */
#include "Core/Imaging/Video/SourceReader.h"

#include "Core/Imaging/Video/PixelConverters.h"

namespace Core::Imaging::Video {

using Platform::Video::Source;

std::unique_ptr<SourceReader> SourceReader::Create(std::unique_ptr<Source> source, Modes mode) {
    if (!source)
        return nullptr;
    const Ref<Image> frame = Image::Create(source->Width(), source->Height(), false);
    const Ref<Image> nextFrame = Image::Create(source->Width(), source->Height(), false);
    return frame && nextFrame ? std::make_unique<SourceReader>(std::move(source), mode, frame, nextFrame) : nullptr;
}

SourceReader::SourceReader(std::unique_ptr<Source> source, Modes mode, Ref<Image> frame, Ref<Image> nextFrame)
    : m_mode(mode),
      m_source(std::move(source)),
      m_nextFrame(std::move(nextFrame)),
      m_frame(std::move(frame)),
      m_thread([this](const std::stop_token& stop) { Decode(stop); }) {}

void SourceReader::SetTarget(Ref<Image> target) {
    const std::scoped_lock lock(m_mutex);
    m_target = std::move(target);
    // A new target gets the current frame even if no other is decoded.
    m_targetIsStale = true;
}

void SourceReader::Start() {
    const std::scoped_lock lock(m_mutex);
    // Time spent paused must not count, so the clock measures from here.
    m_lastTick = Platform::Clock::Now();
    m_endOfStream = false;
    m_playing = true;
    RequestSample();
}

void SourceReader::Pause() {
    const std::scoped_lock lock(m_mutex);
    m_playing = false;
}

void SourceReader::Rewind() {
    const std::scoped_lock lock(m_mutex);
    m_playPosition = m_lastSampleTime = m_lastCatchUp = Time::zero();
    m_pendingSeek = Time::zero();
    m_acceptOne = true;
    // Cleared before the request, since `RequestSample` refuses after an end or a failure.
    m_endOfStream = m_failed = false;
    RequestSample();
}

bool SourceReader::IsEndOfStream() const {
    const std::scoped_lock lock(m_mutex);
    return m_endOfStream;
}

std::uint32_t SourceReader::GetLateSamples() const {
    const std::scoped_lock lock(m_mutex);
    return m_lateSamples;
}

bool SourceReader::UpdateImage() {
    const std::scoped_lock lock(m_mutex);
    if (m_target && std::exchange(m_targetIsStale, false)) {
        m_target->ScaleFrom32BitPixels(m_frame->Pixels().data(), m_frame->Width(), m_frame->Height(),
                                       m_frame->Stride());
        m_target->IncrementRevision();
    }
    if (!m_playing)
        return true;

    const Platform::Clock::TimePoint now = Platform::Clock::Now();
    m_playPosition += now - std::exchange(m_lastTick, now);
    if (m_mode == Modes::MediaFile && m_lastSampleTime < m_playPosition)
        RequestSample();
    return !m_failed;
}

void SourceReader::RequestSample() {
    if (m_failed || m_endOfStream)
        return;
    m_sampleRequested = true;
    m_wake.notify_one();
}

void SourceReader::Decode(const std::stop_token& stop) {
    Lock lock(m_mutex);
    // On a stop the wait still returns true if a request is pending, hence the second check.
    while (m_wake.wait(lock, stop, [&] { return m_sampleRequested; }) && !stop.stop_requested()) {
        ReadSample(lock, stop);

        // A pending seek comes from a rewind meanwhile, whose request stands. All others have just been answered.
        if (!m_pendingSeek) {
            // Cleared before `CatchUp`, which may ask for the next frame.
            m_sampleRequested = false;
            CatchUp();
        }
    }
}

void SourceReader::ReadSample(Lock& lock, const std::stop_token& stop) {
    const std::optional<Time> seek = std::exchange(m_pendingSeek, std::nullopt);
    lock.unlock();
    if (seek)
        m_source->Seek(*seek);
    const Source::Results result = m_source->Advance(stop);
    lock.lock();

    if (m_pendingSeek)
        return;
    // The exchange stands first so that the flag is used up even while playing.
    const bool wanted = std::exchange(m_acceptOne, false) || m_playing;
    m_failed = result == Source::Results::Failed;
    m_endOfStream = wanted && result == Source::Results::End;
    if (!wanted || result != Source::Results::Frame)
        return;

    // A device has a clock of its own, and its newest frame is never late.
    m_lastSampleTime = m_source->FrameTime();
    // With the clock at 100 ms, a file's frame at 80 ms is counted and dropped, and `CatchUp` asks
    // for the next.
    if (m_mode == Modes::MediaFile && m_lastSampleTime < m_playPosition)
        ++m_lateSamples;
    else
        ShowSample(lock);
}

void SourceReader::ShowSample(Lock& lock) {
    lock.unlock();
    // Only the decoder thread touches `m_nextFrame`, so it can be filled without the lock.
    const Platform::Video::Picture picture = m_source->FramePicture();
    if (picture.Pixels.FirstRow)
        Convert(*m_nextFrame, picture);
    lock.lock();

    if (picture.Pixels.FirstRow && !m_pendingSeek) {
        std::swap(m_frame, m_nextFrame);
        m_targetIsStale = true;
    }
}

void SourceReader::CatchUp() {
    // With the clock at 60 s and the last frame at 48 s, the lag of 12 s leads to a seek to 60 s.
    // If that lands at 45 s, the lag is still too long, but 45 is before the aim of 60, so
    // decoding goes on without another seek.
    constexpr std::chrono::seconds LongestLagToDecode(10);

    const Time lag = m_playPosition - m_lastSampleTime;
    if (!m_playing || (m_mode == Modes::MediaFile && lag <= Time::zero()))
        return;
    // This does nothing after an end or a failure; `m_sampleRequested`, which `Decode` has
    // cleared, then stays false and rules out a seek.
    RequestSample();

    // A seek lands on a key frame, maybe far before its aim. Another one before the aim is reached would land there
    // again.
    if (m_mode == Modes::MediaFile && m_sampleRequested && lag > LongestLagToDecode &&
        m_lastSampleTime >= m_lastCatchUp)
        m_pendingSeek = m_lastCatchUp = m_playPosition;
}

} // namespace Core::Imaging::Video
