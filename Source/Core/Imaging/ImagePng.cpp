/*
 * Decodes and encodes PNG files through libpng, which reports errors by a long jump. `PngSession`
 * owns the library's structures, connects them to a memory reader or a vector, and turns each jump
 * into a false result of `Try`. Decoding runs in two such steps: the header is read and its size
 * is checked against the file, and only then is an image allocated and filled.
 */
#include "Core/IO/MemoryStreamReader.h"
#include "Core/Imaging/Image.h"
#include "Core/Log.h"

#include <png.h>

#include <csetjmp>

namespace Core::Imaging {
namespace {

/// One use of libpng, for reading or for writing.
class PngSession {
public:
    explicit PngSession(IO::MemoryStreamReader& source)
        : Png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning)), m_reads(true) {
        png_set_read_fn(Png, &source, ReadBytes);
    }

    explicit PngSession(std::vector<std::uint8_t>& target)
        : Png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning)), m_reads(false) {
        png_set_write_fn(Png, &target, WriteBytes, [](png_structp) {});
    }

    // Each destroy function fits only its own kind of structure, and frees `Info` along with it.
    ~PngSession() {
        if (m_reads)
            png_destroy_read_struct(&Png, &Info, nullptr);
        else
            png_destroy_write_struct(&Png, &Info);
    }

    PngSession(const PngSession&) = delete;
    PngSession& operator=(const PngSession&) = delete;

    /// False when libpng fails in `calls`. It leaves them by a long jump, so they may own nothing with a destructor.
    template <typename Calls>
    bool Try(Calls calls) {
        // `png_create_info_struct` gives null for a null `Png` too, so this covers a failure to
        // create either. `png_jmpbuf` must not be reached without a structure.
        if (!Info)
            return false;
        // The jump target is valid only while `Try` is running, so calls that can fail belong
        // inside `calls`. Each new `Try` sets the target afresh.
        if (setjmp(png_jmpbuf(Png)))
            return false;
        calls();
        return true;
    }

    // Must stay declared before `Info`, whose initialiser uses it.
    png_structp Png;
    png_infop Info = png_create_info_struct(Png);

private:
    // libpng requires that an error handler does not return.
    [[noreturn]] static void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void IgnoreWarning(png_structp, png_const_charp) {}

    static void ReadBytes(png_structp png, png_bytep bytes, std::size_t size) {
        if (static_cast<IO::MemoryStreamReader*>(png_get_io_ptr(png))->ReadSome(bytes, size) < size)
            png_error(png, "The data is cut short");
    }

    static void WriteBytes(png_structp png, png_bytep bytes, std::size_t size) {
        auto& target = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
        target.insert(target.end(), bytes, bytes + size);
    }

    bool m_reads;
};

/// Makes libpng deliver any picture as 8-bit blue, green, red, alpha.
void RequestImagePixels(png_structp png, bool alpha) {
    constexpr png_byte Full = 255;
    if (!alpha) {
        const png_color_16 white{.index = 0, .red = Full, .green = Full, .blue = Full, .gray = Full};
        png_set_background(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    }
    // Palettes and grey of fewer than 8 bits become 8-bit channels, and a transparent colour
    // becomes alpha.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    // Only pictures without an alpha channel at this point get the extra byte, so every pixel ends
    // up with four.
    png_set_filler(png, Full, PNG_FILLER_AFTER);
}

} // namespace

Ref<Image> Image::DecodePng(const Uuid& id, IO::ByteSpan file, bool alpha) {
    constexpr std::size_t BestDeflateRatio = 1032;

    IO::MemoryStreamReader source(file);
    PngSession session(source);
    if (!session.Try([&] { png_read_info(session.Png, session.Info); }))
        return nullptr;

    const png_uint_32 height = png_get_image_height(session.Png, session.Info);
    // No transformation is requested yet, so the row size is that of the file's own format. A file
    // of 1000 bytes can unpack to 1032000 at most: 1000 x 1000 pixels of 8-bit grey pass, and the
    // same in RGB, 3000000 bytes, are refused.
    if (png_get_rowbytes(session.Png, session.Info) * height > file.size() * BestDeflateRatio) {
        Log::Error(
            "A PNG of {0} bytes that says it holds {1} x {2} pixels is refused, as no deflate stream packs so many "
            "so small",
            file.size(), png_get_image_width(session.Png, session.Info), height);
        return nullptr;
    }

    const Ref<Image> image = CreateForDecoding(id, png_get_image_width(session.Png, session.Info), height, alpha);
    const auto readPixels = [&] {
        RequestImagePixels(session.Png, alpha);
        // Gives 7 passes for an interlaced file and 1 otherwise. It must come before
        // `png_read_update_info`, which fixes the form of the rows.
        const int passes = png_set_interlace_handling(session.Png);
        png_read_update_info(session.Png, session.Info);
        // `png_read_row` writes as many bytes as libpng computes, so a mismatch would run past the
        // image's row.
        if (png_get_rowbytes(session.Png, session.Info) != image->Stride())
            png_error(session.Png, "The pixels have an unexpected form");
        // Every pass visits all rows and adds to the pixels of earlier passes, so the rows must
        // keep their content in between.
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < image->Height(); ++y)
                png_read_row(session.Png, image->Row(y).data(), nullptr);
        }
        png_read_end(session.Png, nullptr);
    };
    return image && session.Try(readPixels) ? image : nullptr;
}

bool Image::EncodePng(std::vector<std::uint8_t>& file) const {
    constexpr int BitDepth = 8;

    PngSession session(file);
    return session.Try([&] {
        // libpng refuses a side of 0, so an empty image gives false.
        png_set_IHDR(session.Png, session.Info, m_width, m_height, BitDepth,
                     m_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(session.Png, session.Info);
        png_set_bgr(session.Png);
        // The file's pixels have three bytes and the image's four, and this makes libpng drop the
        // fourth. It has to follow `png_write_info`, which settles the colour type that it adapts.
        if (!m_alpha)
            png_set_filler(session.Png, 0, PNG_FILLER_AFTER);
        for (int y = 0; y < m_height; ++y)
            png_write_row(session.Png, Row(y).data());
        png_write_end(session.Png, nullptr);
    });
}

} // namespace Core::Imaging
