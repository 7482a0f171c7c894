#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

namespace Platform::Video {

enum class PixelFormats {
    Rgb32, ///< Blue, green, red and an unused byte.
    Rgb24, ///< Blue, green, red.
    Yuy2,  ///< Y0 U Y1 V for every two pixels.
    Nv12,  ///< A plane of Y, and one of U V for every 2 x 2 pixels.
};

/// Rows of bytes, from the top of the picture.
struct Plane {
    const std::uint8_t* FirstRow = nullptr;
    std::ptrdiff_t Stride = 0; ///< Negative when the rows lie in memory from the bottom up.

    const std::uint8_t* Row(int y) const { return FirstRow + y * Stride; }
};

/// The pixels of one frame, which belong to its source.
struct Picture {
    PixelFormats Format = PixelFormats::Rgb32;
    Plane Pixels;
    Plane Chroma; ///< Only in `Nv12`.
};

/// The frames of a media file or a camera, all of one size. One thread at a time uses it.
class Source {
public:
    using Time = std::chrono::nanoseconds;

    enum class Results { Frame, End, Failed };

    virtual ~Source() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// Decodes the next frame, and waits for it if need be. Fails when `stop` is requested meanwhile.
    virtual Results Advance(std::stop_token stop) = 0;

    /// When the current frame is to be shown, counted from the first.
    virtual Time FrameTime() const = 0;

    /// The current frame, valid until the next call of any operation. Null pixels when it cannot be had.
    virtual Picture FramePicture() = 0;

    /// Goes on from the last frame at or before `time` that decodes by itself.
    virtual bool Seek(Time time) = 0;
};

/// Null unless `path` is a regular file with a video stream that can be decoded. Nothing is fetched from a network,
/// whatever the path or the file says.
std::unique_ptr<Source> OpenFile(const std::string& path);

/// Opens the first camera with this name, or to which this path leads. Null when there is none that can be opened.
std::unique_ptr<Source> OpenCamera(const std::string& linkOrName);

} // namespace Platform::Video
