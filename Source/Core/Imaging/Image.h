#pragma once

#include "Core/IO/StoredValue.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Core::Imaging {

/// A picture of 32-bit pixels in memory: blue, green, red and alpha bytes, in rows from the top without padding. Its
/// size never changes. Every factory gives null on failure.
///
/// An image has no lock. The video thread replaces pixels while renderers read them; a torn frame is tolerated, and the
/// revision tells readers that there is new content.
class Image final : public ReferenceCounted {
    /// Large blocks are mapped from the system, so that pixels which nothing writes cost no memory.
    struct FreePixels {
        std::size_t MappedSize = 0; ///< 0 for a block from the heap.
        void operator()(std::uint8_t* pixels) const;
    };
    using PixelBlock = std::unique_ptr<std::uint8_t, FreePixels>;

public:
    static constexpr int BytesPerPixel = 4;

    /// Where each channel lies in a pixel.
    enum Channel : std::size_t { Blue, Green, Red, Alpha };

    /// The most bytes that the pixels of one image may take.
    static constexpr std::uint64_t MaximumBytes = std::uint64_t{1} << 30;

    /// The most bytes that the pixels of a picture read from a file, a project or a message may take: those of
    /// 8192 x 8192 pixels, far above any texture, gobo or logo. The data of a larger one is damaged, and it is refused
    /// before its pixels take memory.
    static constexpr std::uint64_t MaximumDecodedBytes = std::uint64_t{256} << 20;

    /// The ways in which old projects packed their pixels.
    enum class CompressionTypes : std::int32_t { Palette = 1, RunLength = 100 };

    /// An image of zero bytes under a new random identifier. Null for a negative or excessive size.
    static Ref<Image> Create(std::int64_t width, std::int64_t height, bool alpha);
    static Ref<Image> CreateWithId(const Uuid& id, std::int64_t width, std::int64_t height, bool alpha);

    /// An image for pixels that are read from data: null too when they would take more than `MaximumDecodedBytes`.
    static Ref<Image> CreateForDecoding(const Uuid& id, std::int64_t width, std::int64_t height, bool alpha);

    /// For the factories only.
    Image(const Uuid& id, int width, int height, bool alpha, PixelBlock pixels);

    /// Random for a new image, and derived from the content for a decoded one.
    const Uuid& Id() const { return m_id; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    /// Whether the alpha channel means anything.
    bool HasAlpha() const { return m_alpha; }

    /// The bytes from one row to the next.
    std::size_t Stride() const { return static_cast<std::size_t>(m_width) * BytesPerPixel; }

    std::span<std::uint8_t> Pixels() { return {m_pixels.get(), Stride() * m_height}; }
    IO::ByteSpan Pixels() const { return {m_pixels.get(), Stride() * m_height}; }
    std::span<std::uint8_t> Row(int y) { return Pixels().subspan(Stride() * y, Stride()); }
    IO::ByteSpan Row(int y) const { return Pixels().subspan(Stride() * y, Stride()); }

    /// Starts at 0. Whoever replaces the pixels increments it afterwards.
    std::uint32_t Revision() const { return m_revision; }
    void IncrementRevision() { ++m_revision; }
    void SetRevision(std::uint32_t revision) { m_revision = revision; }

    /// The JPEG or PNG file that the image was decoded from, if that was kept.
    IO::ByteSpan EncodedBytes() const { return m_encoded; }

    // Pixels

    /// Fills the image with the nearest pixels of a blue, green, red, unused picture, all opaque. `stride` is in bytes.
    /// The revision stays as it is.
    void ScaleFrom32BitPixels(const void* source, int width, int height, std::size_t stride);

    /// Copies the pixels and increments the target's revision. False when the sizes differ.
    bool CopyPixelsTo(Image& target) const;

    /// Unpacks the pixels of an old project; those that the data does not reach stay as they are. False for an unknown
    /// type or an incomplete palette.
    bool DecompressPixels(CompressionTypes type, IO::ByteSpan data);

    // Files. Without `alpha` a PNG is laid over white; a JPEG never has alpha. With `keep` the image keeps the file's
    // bytes, and is stored in a project as these.

    /// Decodes a JPEG or PNG file under its `ContentId`.
    static Ref<Image> LoadFile(const String& path, bool alpha, bool keep);
    static Ref<Image> FromMemory(IO::ByteSpan file, bool alpha);
    static Ref<Image> Decode(const Uuid& id, IO::ByteSpan file, bool alpha, bool keep);

    /// The same for equal bytes with an equal flag.
    static Uuid ContentId(IO::ByteSpan bytes, bool alpha);

    /// Encodes the pixels by the path's ending, in any case: "bmp", "jpg", "jpeg" or "png".
    bool SaveFile(const String& path) const;
    /// The same, into memory: false for any other ending.
    bool EncodeFile(const String& path, std::vector<std::uint8_t>& file) const;
    /// Whether the path's ending is one of those.
    static bool CanSaveAs(const String& path);

    // Codecs. They share no state, and the encoders append to `file`.

    static Ref<Image> DecodeJpeg(const Uuid& id, IO::ByteSpan file);
    static Ref<Image> DecodePng(const Uuid& id, IO::ByteSpan file, bool alpha);

    /// Quality 80, marked as sRGB by an EXIF block and an ICC profile.
    bool EncodeJpeg(std::vector<std::uint8_t>& file) const;

    /// 8 bits a channel, with alpha if the image has it.
    bool EncodePng(std::vector<std::uint8_t>& file) const;

    /// 24 bits a pixel.
    bool EncodeBmp(std::vector<std::uint8_t>& file) const;

    // Stored forms

    /// Reads `element` itself if it has this name. Null with the context's flag clear when it has another name or
    /// describes no picture; damaged pixels set the flag.
    static Ref<Image> ReadBlockTree(StreamingContext& context, const BlockTree& element, const String& name);

    /// The new child of `parent`, or null when the context has an error.
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent, const String& name) const;

    /// An unknown record version sets the context's flag; a picture that does not decode only gives null.
    static Ref<Image> ReadStream(StreamingContext& context, StreamReader& reader);
    bool WriteStream(StreamWriter& writer) const;

private:
    /// `size` zero bytes; null when there is no room.
    static PixelBlock AllocatePixels(std::size_t size);

    /// The kept file, or else a PNG made in `scratch`. Empty when that fails.
    IO::ByteSpan StoredFile(std::vector<std::uint8_t>& scratch) const;

    const Uuid m_id;
    const int m_width;
    const int m_height;
    const bool m_alpha;
    const PixelBlock m_pixels;
    std::atomic<std::uint32_t> m_revision = 0;
    std::vector<std::uint8_t> m_encoded;
};

} // namespace Core::Imaging
