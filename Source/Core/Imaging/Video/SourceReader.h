#pragma once

#include "Core/Imaging/Image.h"
#include "Platform/System/Clock.h"
#include "Platform/Video/Source.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace Core::Imaging::Video {

/// Plays a video source into an image. A thread of its own decodes into a private frame, which starts black; the
/// consumer copies that at its own pace with `UpdateImage`.
///
/// A file is decoded one frame ahead of the play clock, and frames behind the clock are dropped. A device is read as
/// fast as it delivers. Any thread may call; the lock is a leaf, and is free while a frame is decoded.
class SourceReader {
public:
    enum class Modes { MediaFile = 1, LiveDevice = 2 };

    /// A paused reader. Null when there is no source, or its frames are too large for an image.
    static std::unique_ptr<SourceReader> Create(std::unique_ptr<Platform::Video::Source> source, Modes mode);

    /// Both images have the size of the source's frames.
    SourceReader(std::unique_ptr<Platform::Video::Source> source, Modes mode, Ref<Image> frame, Ref<Image> nextFrame);

    /// The image that `UpdateImage` fills, scaling the frame to its size.
    void SetTarget(Ref<Image> target);

    /// Runs the play clock from where it stands.
    void Start();
    void Pause();

    /// Returns to the start, and shows the first frame even while paused.
    void Rewind();

    bool IsEndOfStream() const;

    /// Advances the clock. A frame that the target has not had yet is copied there, and increments its revision.
    /// False when the source has failed while playing.
    bool UpdateImage();

    /// How many frames were dropped for being behind the clock.
    std::uint32_t GetLateSamples() const;

private:
    using Time = Platform::Video::Source::Time;
    using Lock = std::unique_lock<std::mutex>;

    void RequestSample();
    void Decode(const std::stop_token& stop);
    void ReadSample(Lock& lock, const std::stop_token& stop);
    void ShowSample(Lock& lock);
    void CatchUp();

    const Modes m_mode;

    // The decoder thread's own.
    const std::unique_ptr<Platform::Video::Source> m_source;
    Ref<Image> m_nextFrame;

    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    Ref<Image> m_frame;
    Ref<Image> m_target;
    Platform::Clock::TimePoint m_lastTick;
    Time m_playPosition{};
    Time m_lastSampleTime{};
    Time m_lastCatchUp{}; ///< Where the last seek towards the clock aimed.
    std::optional<Time> m_pendingSeek;
    std::uint32_t m_lateSamples = 0;
    bool m_targetIsStale = false;
    bool m_sampleRequested = false;
    bool m_playing = false;
    bool m_acceptOne = false; ///< The next frame is shown even while paused.
    bool m_endOfStream = false;
    bool m_failed = false;

    std::jthread m_thread; ///< Last, so that it has ended before the rest goes.
};

} // namespace Core::Imaging::Video
