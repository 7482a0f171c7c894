#include "Core/Imaging/ExifBuilder.h"
#include "Core/Imaging/IccProfile.h"
#include "Core/Imaging/Image.h"
#include "Core/Log.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>

// These two need <cstdio> before them, and each other in this order.
#include <jpeglib.h>

#include <jerror.h>

namespace Core::Imaging {
namespace {

/// One use of libjpeg. `Codec` is its record for compressing or for decompressing.
template <typename Codec>
class JpegSession : private jpeg_error_mgr {
public:
    JpegSession() {
        Jpeg.err = jpeg_std_error(this);
        error_exit = Fail;
        emit_message = Warn;
    }
    ~JpegSession() { jpeg_destroy(reinterpret_cast<j_common_ptr>(&Jpeg)); }

    JpegSession(const JpegSession&) = delete;
    JpegSession& operator=(const JpegSession&) = delete;

    /// False when libjpeg fails in `calls`. It leaves them by a long jump, so they may own nothing with a destructor.
    template <typename Calls>
    bool Try(Calls calls) {
        if (setjmp(m_failure))
            return false;
        calls();
        return true;
    }

    Codec Jpeg{};

private:
    [[noreturn]] static void Fail(j_common_ptr jpeg) {
        std::longjmp(static_cast<JpegSession*>(jpeg->err)->m_failure, 1);
    }

    /// A scan that ends early is only worth a warning to libjpeg, which would paint the rest grey.
    static void Warn(j_common_ptr jpeg, int) {
        if (jpeg->err->msg_code == JWRN_HIT_MARKER)
            Fail(jpeg);
    }

    std::jmp_buf m_failure;
};

/// Unlike the library's own memory source, this one fails at the end of the bytes and invents no end marker.
jpeg_source_mgr MakeJpegSource(IO::ByteSpan file) {
    const auto refill = [](j_decompress_ptr jpeg) -> boolean {
        ERREXIT(jpeg, JERR_INPUT_EOF);
        return FALSE;
    };
    const auto skip = [](j_decompress_ptr jpeg, long wanted) {
        const std::size_t count = std::min<std::size_t>(std::max(wanted, 0L), jpeg->src->bytes_in_buffer);
        jpeg->src->next_input_byte += count;
        jpeg->src->bytes_in_buffer -= count;
    };
    const auto nothing = [](j_decompress_ptr) {};
    return {file.data(), file.size(), nothing, refill, skip, jpeg_resync_to_restart, nothing};
}

/// Appends the compressed bytes to a vector, a block at a time.
class JpegDestination : public jpeg_destination_mgr {
public:
    explicit JpegDestination(std::vector<std::uint8_t>& file) : m_file(file) {
        init_destination = [](j_compress_ptr jpeg) { Of(jpeg).Drain(0); };
        empty_output_buffer = [](j_compress_ptr jpeg) -> boolean {
            Of(jpeg).Drain(BlockSize);
            return TRUE;
        };
        term_destination = [](j_compress_ptr jpeg) { Of(jpeg).Drain(BlockSize - jpeg->dest->free_in_buffer); };
    }

private:
    static constexpr std::size_t BlockSize = 2048;

    static JpegDestination& Of(j_compress_ptr jpeg) { return *static_cast<JpegDestination*>(jpeg->dest); }

    void Drain(std::size_t used) {
        m_file.insert(m_file.end(), m_block.data(), m_block.data() + used);
        next_output_byte = m_block.data();
        free_in_buffer = BlockSize;
    }

    std::vector<std::uint8_t>& m_file;
    std::array<JOCTET, BlockSize> m_block;
};

/// Huffman coding spends at least one bit on each block of 8 x 8 pixels.
bool CanHoldItsPixels(const jpeg_decompress_struct& jpeg, std::size_t fileSize) {
    return jpeg.arith_code || std::size_t{jpeg.image_width} * jpeg.image_height <= fileSize * 8 * DCTSIZE2;
}

} // namespace

Ref<Image> Image::DecodeJpeg(const Uuid& id, IO::ByteSpan file) {
    jpeg_source_mgr source = MakeJpegSource(file);
    JpegSession<jpeg_decompress_struct> session;
    jpeg_decompress_struct& jpeg = session.Jpeg;

    const auto readHeader = [&] {
        jpeg_create_decompress(&jpeg);
        jpeg.src = &source;
        jpeg_read_header(&jpeg, TRUE);
    };
    if (!session.Try(readHeader))
        return nullptr;
    if (!CanHoldItsPixels(jpeg, file.size())) {
        Log::Error("A JPEG of {0} bytes that says it holds {1} x {2} pixels is refused, as it cannot code so many",
                   file.size(), jpeg.image_width, jpeg.image_height);
        return nullptr;
    }

    const Ref<Image> image = CreateForDecoding(id, jpeg.image_width, jpeg.image_height, false);
    const auto readPixels = [&] {
        jpeg.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&jpeg);
        for (int y = 0; y < image->Height(); ++y) {
            JSAMPROW row = image->Row(y).data();
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_decompress(&jpeg);
    };
    return image && session.Try(readPixels) ? image : nullptr;
}

bool Image::EncodeJpeg(std::vector<std::uint8_t>& file) const {
    constexpr int Quality = 80;
    constexpr int ExifMarker = JPEG_APP0 + 1;
    constexpr int IccMarker = JPEG_APP0 + 2;

    ExifBuilder exifBuilder;
    exifBuilder.AddColorSpace();
    const std::vector<std::uint8_t> exif = exifBuilder.Build();
    const std::vector<std::uint8_t> icc = BuildIccSegment();

    JpegDestination destination(file);
    JpegSession<jpeg_compress_struct> session;
    jpeg_compress_struct& jpeg = session.Jpeg;
    return session.Try([&] {
        jpeg_create_compress(&jpeg);
        jpeg.dest = &destination;
        jpeg.image_width = m_width;
        jpeg.image_height = m_height;
        jpeg.input_components = BytesPerPixel;
        jpeg.in_color_space = JCS_EXT_BGRX;
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, Quality, TRUE);

        jpeg_start_compress(&jpeg, TRUE);
        jpeg_write_marker(&jpeg, ExifMarker, exif.data(), static_cast<unsigned>(exif.size()));
        jpeg_write_marker(&jpeg, IccMarker, icc.data(), static_cast<unsigned>(icc.size()));
        for (int y = 0; y < m_height; ++y) {
            auto row = const_cast<JSAMPROW>(Row(y).data()); // libjpeg only reads it.
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_compress(&jpeg);
    });
}

} // namespace Core::Imaging
