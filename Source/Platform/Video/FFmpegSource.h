#pragma once

#include "Platform/Video/Source.h"

#include <optional>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace Platform::Video {

/// The first video stream of a file or of a V4L2 device, decoded by FFmpeg on the calling thread.
class FFmpegSource final : public Source {
public:
    enum class Kinds { File, Camera };

    /// Null when there is no stream that can be decoded.
    static std::unique_ptr<Source> Create(Kinds kind, const std::string& path);

    FFmpegSource(Kinds kind, std::string path);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    Results Advance(std::stop_token stop) override;
    Time FrameTime() const override { return m_frameTime; }
    Picture FramePicture() override;
    bool Seek(Time time) override;

private:
    struct Free {
        void operator()(AVCodecContext* decoder) const;
        void operator()(AVFormatContext* container) const;
        void operator()(AVFrame* frame) const;
        void operator()(AVPacket* packet) const;
        void operator()(SwsContext* scaler) const;
    };
    template <typename T>
    using Owned = std::unique_ptr<T, Free>;

    bool OpenContainer();
    bool OpenDecoder();

    /// Gives the decoder the next packet, or tells it that there are no more. False when the source has failed.
    bool FeedDecoder(const std::stop_token& stop);

    void StampFrame();
    Picture ConvertFrameToRgb32();

    const Kinds m_kind;
    const std::string m_path;
    Owned<AVFormatContext> m_container;
    AVStream* m_stream = nullptr;
    Owned<AVCodecContext> m_decoder;
    Owned<AVPacket> m_packet;
    Owned<AVFrame> m_frame;
    Owned<AVFrame> m_converted;
    Owned<SwsContext> m_scaler;
    int m_width = 0;
    int m_height = 0;

    // Both are in the stream's time base. The first packet's lies before the first frame's when frames are reordered.
    std::optional<std::int64_t> m_firstPacketStamp;
    std::optional<std::int64_t> m_firstFrameStamp;

    Time m_frameTime{};
    Time m_nextFrameTime{}; ///< For a frame that has no stamp.
};

} // namespace Platform::Video
