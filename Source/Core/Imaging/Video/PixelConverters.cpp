/*
 * Turns a decoded picture in one of four pixel layouts into 32-bit pixels. `Convert` picks the
 * converter by format. Rows that already have 32-bit pixels are copied whole, while the other
 * converters hand `FillPixels` a function that computes one pixel, which for YUV ends in
 * `FromYuv`. The target's size sets the loops, so the source must cover it.
 */
#include "Core/Imaging/Video/PixelConverters.h"

#include "Core/Types/Color.h"

#include <algorithm>
#include <cstring>

namespace Core::Imaging::Video {
namespace {

using Platform::Video::Picture;
using Platform::Video::PixelFormats;

// Fixed point with 8 fractional bits: 298 / 256 stretches luma 16 to 235 over 0 to 255, and adding
// 128 rounds before the shift. Y 81, U 90, V 240 gives the sums 65178, -126 and -238, hence 255, 0
// and, after clamping, 0.
Color FromYuv(int storedY, int storedU, int storedV) {
    const int luma = 298 * (storedY - 16);
    const int u = storedU - 128;
    const int v = storedV - 128;
    const auto channel = [](int scaled) { return static_cast<std::uint8_t>(std::clamp((scaled + 128) >> 8, 0, 255)); };
    return {channel(luma + 409 * v), channel(luma - 100 * u - 208 * v), channel(luma + 516 * u)};
}

/// Sets every pixel to `colorAt(x, y)`.
template <typename ColorAt>
void FillPixels(Image& target, ColorAt colorAt) {
    const int width = target.Width();
    for (int y = 0; y < target.Height(); ++y) {
        std::uint8_t* row = target.Row(y).data();
        for (int x = 0; x < width; ++x) {
            const Color color = colorAt(x, y);
            std::memcpy(row + x * Image::BytesPerPixel, &color, Image::BytesPerPixel);
        }
    }
}

} // namespace

void ConvertRgb32(Image& target, const Picture& source) {
    for (int y = 0; y < target.Height(); ++y)
        std::memcpy(target.Row(y).data(), source.Pixels.Row(y), target.Stride());
}

void ConvertRgb24(Image& target, const Picture& source) {
    FillPixels(target, [source](int x, int y) {
        const std::uint8_t* pixel = source.Pixels.Row(y) + 3 * x;
        return Color(pixel[Image::Red], pixel[Image::Green], pixel[Image::Blue]);
    });
}

void ConvertYuy2(Image& target, const Picture& source) {
    // The last pair of an odd row may be stored without its second half, which holds the V. The pair before lends one.
    const std::ptrdiff_t rowBytes = std::abs(source.Pixels.Stride);
    FillPixels(target, [source, rowBytes](int x, int y) {
        constexpr int NoChroma = 128;
        const std::uint8_t* row = source.Pixels.Row(y);
        const int pair = x / 2 * 4;
        // With five pixels in 10 bytes, x = 4 has pair 8; byte 11 is outside, so V comes from byte
        // 7. A lone pixel in 2 bytes has no pair before it and gets the neutral 128.
        const int v = pair + 3 < rowBytes ? row[pair + 3] : pair > 0 ? row[pair - 1] : NoChroma;
        return FromYuv(row[2 * x], row[pair + 1], v);
    });
}

void ConvertNv12(Image& target, const Picture& source) {
    FillPixels(target, [source](int x, int y) {
        // Each 2 x 2 block shares one U and V: x = 5, y = 3 reads bytes 4 and 5 of chroma row 1.
        const std::uint8_t* chroma = source.Chroma.Row(y / 2) + x / 2 * 2;
        return FromYuv(source.Pixels.Row(y)[x], chroma[0], chroma[1]);
    });
}

void Convert(Image& target, const Picture& source) {
    switch (source.Format) {
    case PixelFormats::Rgb32: return ConvertRgb32(target, source);
    case PixelFormats::Rgb24: return ConvertRgb24(target, source);
    case PixelFormats::Yuy2: return ConvertYuy2(target, source);
    case PixelFormats::Nv12: return ConvertNv12(target, source);
    }
}

} // namespace Core::Imaging::Video
