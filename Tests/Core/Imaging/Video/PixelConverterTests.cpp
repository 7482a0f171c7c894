/*
 * Converts one 3 x 3 picture from four pixel formats, each from a top-down and a bottom-up buffer,
 * and expects the same pixels every time. The odd sides matter because two of the formats share
 * colour between neighbouring pixels. The end covers a row whose data stops within such a pair.
 */
#include "Core/Imaging/Video/PixelConverters.h"
#include "Tests/Core/Imaging/ImageChecks.h"

#include <gtest/gtest.h>

namespace Core::Imaging::Video {

TEST(PixelConverters, ConvertOddSizesFromEitherDirection) {
    using enum Platform::Video::PixelFormats;
    struct Case {
        Platform::Video::PixelFormats Format;
        const char* Pixels;
        const char* Chroma;
    };

    // Three rows of red, red, white, then of red, red, black twice. YUV (81, 90, 240) is red.
    const Case cases[] = {
        {Rgb32, "0000ffff0000ffffffffffff 0000ffff0000ffff000000ff 0000ffff0000ffff000000ff", ""},
        {Rgb24, "0000ff0000ffffffff 0000ff0000ff000000 0000ff0000ff000000", ""},
        {Yuy2, "515a51f0eb800080 515a51f010800080 515a51f010800080", ""},
        {Nv12, "5151eb 515110 515110", "5af08080 5af08080"},
    };
    const ByteVector expected = Hex(cases[0].Pixels);
    const Ref<Image> image = Image::Create(3, 3, false);
    for (const Case& test : cases) {
        const ByteVector pixels = Hex(test.Pixels);
        const ByteVector chroma = Hex(test.Chroma);
        // 24 bytes of Yuy2 give a stride of 8: two pairs, of which the second fills one column
        // only.
        const std::ptrdiff_t stride = std::ssize(pixels) / 3;
        Convert(*image, {test.Format, {pixels.data(), stride}, {chroma.data(), 4}});
        EXPECT_EQ(PixelsOf(image), expected) << test.Pixels;

        ByteVector bottomUp = pixels;
        // Swapping the outer rows turns three rows upside down. The picture then starts at the
        // last row in memory and steps back by a negative stride, while the chroma rows stay in
        // place.
        std::swap_ranges(bottomUp.begin(), bottomUp.begin() + stride, bottomUp.end() - stride);
        Convert(*image, {test.Format, {&bottomUp[2 * stride], -stride}, {chroma.data(), 4}});
        EXPECT_EQ(PixelsOf(image), expected) << test.Pixels;
    }

    // The second pair lacks its V. Red needs V 240, which only the first pair holds, and there is
    // no seventh byte to read.
    const ByteVector lastPairCut = Hex("515a51f0 515a");
    const Ref<Image> row = Image::Create(3, 1, false);
    ConvertYuy2(*row, {Yuy2, {lastPairCut.data(), 6}});
    EXPECT_EQ(PixelsOf(row), Hex("0000ffff 0000ffff 0000ffff"));
}

} // namespace Core::Imaging::Video
