/*
 * Turns a file or camera into timed pictures through FFmpeg. `Create` opens the container, then
 * the decoder made from its stream, and fixes the picture size. `Advance` asks the decoder for a
 * frame and feeds it packets until one comes, then `StampFrame` gives the frame its time.
 * `FramePicture` shows that frame in place when its layout and size allow, and otherwise converts
 * it into a buffer that is used again. `Seek` moves the container and empties the decoder, so the
 * new position shows with the next `Advance`.
 */
#include "Platform/Video/FFmpegSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <mutex>
#include <span>
#include <thread>

namespace Platform::Video {
namespace {

constexpr AVRational Nanosecond = {1, 1'000'000'000};

/// Far beyond any real stamp, and small enough that sums of stamps cannot overflow.
constexpr std::int64_t StampLimit = std::int64_t{1} << 61;

// The difference of two bounded stamps is at most 2^62, which still fits in 64 bits.
// AV_NOPTS_VALUE must be ruled out before, as it would come out as an ordinary stamp.
std::int64_t Bounded(std::int64_t stamp) {
    return std::clamp(stamp, -StampLimit, StampLimit);
}

std::optional<PixelFormats> NativeFormat(int format) {
    switch (format) {
    case AV_PIX_FMT_BGRA:
    // The fourth byte is unused in `Rgb32`, so it does not matter whether it holds alpha.
    case AV_PIX_FMT_BGR0: return PixelFormats::Rgb32;
    case AV_PIX_FMT_BGR24: return PixelFormats::Rgb24;
    case AV_PIX_FMT_YUYV422: return PixelFormats::Yuy2;
    case AV_PIX_FMT_NV12: return PixelFormats::Nv12;
    default: return std::nullopt;
    }
}

/// Cover art counts as a video stream to FFmpeg.
bool IsMovingPicture(const AVStream* stream) {
    return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

} // namespace

void FFmpegSource::Free::operator()(AVCodecContext* decoder) const {
    // FFmpeg wants the address of the pointer to set it to null, which here changes just the
    // parameter.
    avcodec_free_context(&decoder);
}

void FFmpegSource::Free::operator()(AVFormatContext* container) const {
    avformat_close_input(&container);
}

void FFmpegSource::Free::operator()(AVFrame* frame) const {
    av_frame_free(&frame);
}

void FFmpegSource::Free::operator()(AVPacket* packet) const {
    av_packet_free(&packet);
}

void FFmpegSource::Free::operator()(SwsContext* scaler) const {
    sws_freeContext(scaler);
}

std::unique_ptr<Source> FFmpegSource::Create(Kinds kind, const std::string& path) {
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        av_log_set_level(AV_LOG_QUIET);
        avdevice_register_all();
    });

    auto source = std::make_unique<FFmpegSource>(kind, path);
    if (!source->m_packet || !source->m_frame || !source->m_converted || !source->OpenContainer() ||
        !source->OpenDecoder())
        return nullptr;
    // The size the decoder knows before the first frame holds for good; frames of another size are
    // scaled to it.
    source->m_width = source->m_decoder->width;
    source->m_height = source->m_decoder->height;
    return source->m_width > 0 && source->m_height > 0 ? std::move(source) : nullptr;
}

FFmpegSource::FFmpegSource(Kinds kind, std::string path)
    : m_kind(kind),
      m_path(std::move(path)),
      m_packet(av_packet_alloc()),
      m_frame(av_frame_alloc()),
      m_converted(av_frame_alloc()) {}

bool FFmpegSource::OpenContainer() {
    const bool isFile = m_kind == Kinds::File;
    // With a null format FFmpeg finds out the type of a file from its contents.
    const AVInputFormat* format = isFile ? nullptr : av_find_input_format("video4linux2");
    AVFormatContext* opened = isFile || format ? avformat_alloc_context() : nullptr;
    if (!opened)
        return false;

    // A camera that stays silent must not keep its thread from ending.
    if (!isFile)
        opened->flags |= AVFMT_FLAG_NONBLOCK;
    // Keeps a file that refers to others, such as a playlist, from opening network addresses. The
    // context frees this string itself, so it must come from FFmpeg's allocator.
    opened->protocol_whitelist = av_strdup("file");
    // The prefix keeps a path like "a:b" from being read as a protocol name. On failure this call
    // frees the context, so `opened` gets an owner only afterwards.
    if (avformat_open_input(&opened, (isFile ? "file:" + m_path : m_path).c_str(), format, nullptr) < 0)
        return false;
    Owned<AVFormatContext> container(opened);
    if (isFile && avformat_find_stream_info(opened, nullptr) < 0)
        return false;

    const std::span streams(opened->streams, opened->nb_streams);
    const auto video = std::ranges::find_if(streams, IsMovingPicture);
    if (video == streams.end())
        return false;
    // Packets of the other streams, such as sound, need not be delivered.
    for (AVStream* stream : streams)
        stream->discard = stream == *video ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    // The stream belongs to the container, so both change together, and only once nothing can fail
    // any more. When `Seek` opens the file again, the decoder stays, since it holds its own copy
    // of the stream's parameters.
    m_stream = *video;
    m_container = std::move(container);
    return true;
}

bool FFmpegSource::OpenDecoder() {
    const AVCodec* codec = avcodec_find_decoder(m_stream->codecpar->codec_id);
    m_decoder.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!m_decoder || avcodec_parameters_to_context(m_decoder.get(), m_stream->codecpar) < 0)
        return false;
    m_decoder->thread_count = 1;
    m_decoder->pkt_timebase = m_stream->time_base;
    return avcodec_open2(m_decoder.get(), codec, nullptr) == 0;
}

// One packet may yield no frame or several, so the decoder is asked first and fed only when it has
// none to give. A decoding error also just leads to the next packet. After the end, the decoder
// reports the end again until `Seek` flushes it.
Source::Results FFmpegSource::Advance(std::stop_token stop) {
    for (;;) {
        const int result = avcodec_receive_frame(m_decoder.get(), m_frame.get());
        if (result == 0) {
            StampFrame();
            return Results::Frame;
        }
        if (result == AVERROR_EOF)
            return Results::End;
        if (!FeedDecoder(stop))
            return Results::Failed;
    }
}

bool FFmpegSource::FeedDecoder(const std::stop_token& stop) {
    constexpr std::chrono::milliseconds CameraPollInterval(4);

    while (!stop.stop_requested()) {
        const int result = av_read_frame(m_container.get(), m_packet.get());
        // A camera opened as non-blocking has no picture yet. The short sleep bounds how long a
        // stop request goes unnoticed.
        if (result == AVERROR(EAGAIN)) {
            std::this_thread::sleep_for(CameraPollInterval);
            continue;
        }
        // The null packet makes the decoder give out the frames it still holds back, after which
        // `Advance` gets AVERROR_EOF.
        if (result < 0) {
            // A file ends where it can no longer be read. A camera that ends has been unplugged.
            return m_kind == Kinds::File && avcodec_send_packet(m_decoder.get(), nullptr) == 0;
        }

        const bool isVideo = m_packet->stream_index == m_stream->index;
        if (isVideo) {
            // Set once and kept over later seeks, as `Seek` needs the stamp from the start of the
            // file.
            if (!m_firstPacketStamp && m_packet->dts != AV_NOPTS_VALUE)
                m_firstPacketStamp = Bounded(m_packet->dts);
            avcodec_send_packet(m_decoder.get(), m_packet.get()); // A damaged packet only costs its frame.
        }
        // The packet is used again for the next read, so its data is let go whether or not it was
        // video.
        av_packet_unref(m_packet.get());
        if (isVideo)
            return true;
    }
    return false;
}

// Times count from the first stamped frame, whatever its stamp. With a time base of 1/90000 and a
// first stamp of 9000, stamp 12600 is 3600 ticks later, or 40,000,000 ns.
void FFmpegSource::StampFrame() {
    m_frameTime = m_nextFrameTime;
    if (m_frame->best_effort_timestamp != AV_NOPTS_VALUE) {
        const std::int64_t stamp = Bounded(m_frame->best_effort_timestamp);
        m_firstFrameStamp = m_firstFrameStamp.value_or(stamp);
        m_frameTime = Time(Bounded(av_rescale_q(stamp - *m_firstFrameStamp, m_stream->time_base, Nanosecond)));
    }

    // Foresees the time of the next frame in case it has no stamp: at 25 frames a second,
    // 40,000,000 ns after this one. Without a known rate the step is one second.
    const AVRational rate = av_guess_frame_rate(m_container.get(), m_stream, m_frame.get());
    const AVRational period = rate.num > 0 && rate.den > 0 ? av_inv_q(rate) : AVRational{1, 1};
    m_nextFrameTime = Time(Bounded(m_frameTime.count() + av_rescale_q(1, period, Nanosecond)));
}

Picture FFmpegSource::FramePicture() {
    const AVFrame& frame = *m_frame;
    const std::optional<PixelFormats> format = NativeFormat(frame.format);
    // The size can change in mid-stream, while users rely on `Width` and `Height`, so such a frame
    // is scaled even if its format is native.
    if (!format || frame.width != m_width || frame.height != m_height)
        return ConvertFrameToRgb32();
    return {*format, {frame.data[0], frame.linesize[0]}, {frame.data[1], frame.linesize[1]}};
}

Picture FFmpegSource::ConvertFrameToRgb32() {
    // One in the 16.16 fixed point that libswscale uses for contrast and saturation.
    constexpr int Unchanged = 1 << 16;

    AVFrame& target = *m_converted;
    // Allocated with the first frame that needs it. If that fails, the data stays null and the
    // next call tries again.
    if (!target.data[0]) {
        target.format = AV_PIX_FMT_BGRA;
        target.width = m_width;
        target.height = m_height;
        if (av_frame_get_buffer(&target, 0) < 0)
            return {};
    }

    const AVFrame& frame = *m_frame;
    // The call takes over the old context and either returns it or frees it and makes another for
    // the new size or format. Hence `release`, without which the old one would be freed twice.
    m_scaler.reset(sws_getCachedContext(m_scaler.release(), frame.width, frame.height,
                                        static_cast<AVPixelFormat>(frame.format), m_width, m_height, AV_PIX_FMT_BGRA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_scaler)
        return {};

    // The frame's own matrix and range; BT.601 when it names none.
    const int* matrix = sws_getCoefficients(frame.colorspace);
    // Set for each frame, because the colour space may change while the size and format, and so
    // the context, stay the same. The output has full range.
    sws_setColorspaceDetails(m_scaler.get(), matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix, true, 0, Unchanged,
                             Unchanged);
    if (sws_scale(m_scaler.get(), frame.data, frame.linesize, 0, frame.height, target.data, target.linesize) <= 0)
        return {};
    return {PixelFormats::Rgb32, {target.data[0], target.linesize[0]}};
}

// A target counts from the first frame: with a first stamp of 9000 and a time base of 1/90000, two
// seconds lead to stamp 189000, and the flag picks a key frame at or before it. The start counts
// from the first packet instead, so that reordered frames are not missed. Without a known origin,
// only a return to the start can succeed.
bool FFmpegSource::Seek(Time time) {
    if (m_kind != Kinds::File)
        return false;

    const bool toStart = time <= Time::zero();
    const std::optional<std::int64_t> origin = toStart ? m_firstPacketStamp : m_firstFrameStamp;
    const std::int64_t offset = Bounded(av_rescale_q(time.count(), Nanosecond, m_stream->time_base));
    const bool moved =
        origin && av_seek_frame(m_container.get(), m_stream->index, *origin + offset, AVSEEK_FLAG_BACKWARD) >= 0;

    // A file without stamps or an index can still be read again from its start.
    if (!moved && !(toStart && OpenContainer()))
        return false;
    // Drops frames from the old position, and lets a decoder that has reached its end take packets
    // again.
    avcodec_flush_buffers(m_decoder.get());
    m_nextFrameTime = time;
    return true;
}

} // namespace Platform::Video
