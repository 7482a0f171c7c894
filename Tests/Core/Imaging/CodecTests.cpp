/*
 * Takes images through PNG, BMP and JPEG and judges the outcome by what ImageMagick sees, by fixed
 * bytes or by a refusal. The saving tests encode a gradient and compare bytes in the order blue,
 * green, red, alpha. The decoding tests start from files that ImageMagick made, or from encoder
 * output that is cut or altered. The tool runs in the folder of the test, so a bare name in its
 * arguments and PathOf of that name mean the same file.
 */
#include "Core/Imaging/IccProfile.h"
#include "Tests/Core/Imaging/ImageChecks.h"
#include "Tests/Support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Core::Imaging {
namespace {

class Codecs : public testing::Test {
protected:
    String PathOf(const std::string& name) const { return Tests::PathString(m_folder.Path() / name); }

    /// Runs ImageMagick.
    ByteVector Convert(const std::string& arguments) const {
        return Tests::RunTool(m_folder.Path(), "convert " + arguments);
    }

    // Walks both arrays with std::inner_product, where the larger value takes the place of the sum
    // and the absolute difference that of the product. The arrays 10 20 and 13 19 give max(max(0,
    // 3), 1) = 3. The lambdas take int, so 10 - 13 does not wrap.
    static int LargestDifference(const ByteVector& a, const ByteVector& b) {
        // Unequal sizes, such as the empty result for a null image, count as the worst difference,
        // which exceeds each tolerance used here.
        if (a.size() != b.size())
            return 255;
        const auto larger = [](int first, int second) { return std::max(first, second); };
        return std::inner_product(a.begin(), a.end(), b.begin(), 0, larger,
                                  [](int x, int y) { return std::abs(x - y); });
    }

    Tests::TemporaryFolder m_folder;
};

} // namespace

TEST_F(Codecs, SavedFilesOpenInAnOutsideDecoder) {
    // PNG and BMP lose nothing and must match exactly, while a JPEG byte may be off by 10. The
    // last name has its extension in capitals.
    const std::tuple<std::string, bool, int> cases[] = {
        {"a.png", false, 0}, {"b.png", true, 0}, {"c.bmp", false, 0}, {"d.jpg", false, 10}, {"e.JPEG", false, 10}};
    for (const auto& [name, alpha, tolerance] : cases) {
        // 61 pixels of three bytes make a row of 183 bytes, which a BMP must pad to 184, and
        // neither side is a multiple of the 8 pixels of a JPEG block.
        const Ref<Image> image = Gradient(61, 47, alpha);
        ASSERT_TRUE(image->SaveFile(PathOf(name)));
        EXPECT_LE(LargestDifference(Convert(name + " -depth 8 bgra:-"), PixelsOf(image)), tolerance) << name;
    }

    // The colour type follows 8 bytes of signature, 8 of chunk length and name, 8 of width and
    // height and 1 of bit depth. Type 2 is colour without alpha.
    constexpr std::size_t ColorTypeOffset = 25;
    EXPECT_EQ(Tests::ReadFile(m_folder.Path() / "a.png")[ColorTypeOffset], 2);
    EXPECT_FALSE(Gradient(1, 1, false)->SaveFile(PathOf("f.tif")));
    // A refused format must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "f.tif"));
    EXPECT_FALSE(Gradient(1, 1, false)->SaveFile(PathOf("missing/g.png")));
    EXPECT_FALSE(Gradient(0, 0, false)->SaveFile(PathOf("h.png")) || Gradient(0, 0, false)->SaveFile(PathOf("h.jpg")));
}

// Headers of 14 and 40 bytes, three bytes of pixel and one that pads the row to a multiple of four
// make 58. The gradient's only pixel is blue 0, green 0 and red 250, hence 0000fa.
TEST_F(Codecs, ABitmapOfOnePixelHas58Bytes) {
    ByteVector file;
    Gradient(1, 1, false)->EncodeBmp(file);
    auto expected = ByteBuilder().Text("BM").U32(58).U32(0).U32(54).U32(40).U32(1).U32(1).U16(1).U16(24);
    EXPECT_EQ(file, expected.Fill(24).Hex("0000fa 00").Bytes());
}

TEST_F(Codecs, AJpegSaysThatItIsSrgb) {
    Gradient(61, 47, false)->SaveFile(PathOf("a.jpg"));
    const ByteVector icc = BuildIccSegment();
    // The length of a JPEG segment counts its own two bytes but not the marker, hence the 2 added
    // to the size of the profile segment.
    const auto markers = ByteBuilder()
                             .Hex("ffe1 003e 457869660000 49492a00 08000000 0100 6987 0400 01000000 1a000000 2c000000")
                             .Hex("0100 01a0 0300 01000000 01000000 00000000 0000 00000000 ffd8ffd9 ffe2")
                             .U16BE(static_cast<std::uint16_t>(icc.size() + 2))
                             .CString("ICC_PROFILE")
                             .Hex("01 01");
    // The start marker takes 2 bytes and a JFIF segment without a thumbnail 18.
    constexpr std::size_t AfterJfif = 20;
    const ByteVector file = Tests::ReadFile(m_folder.Path() / "a.jpg");
    EXPECT_EQ(ToVector(IO::ByteSpan(file).subspan(AfterJfif, markers.Bytes().size())), markers.Bytes());

    const ByteVector description = Convert("-regard-warnings a.jpg -format '%[profile:icc]' info:");
    EXPECT_EQ(description, ByteBuilder().Text("sRGB").Bytes());
}

TEST_F(Codecs, DecodeEveryKindOfPng) {
    struct Case {
        const char* Options;
        const char* Source;
        const char* OverWhite;
        const char* WithAlpha;
    };
    // Sources are red, green, blue, alpha, but expected pixels are blue, green, red, alpha. Black
    // with alpha 128 over white gives 255 - 128 = 127, or 7f. A wholly transparent pixel turns
    // white there, yet keeps its hidden colour when alpha is kept.
    const Case cases[] = {
        {"png24:-", "'xc:#0a141e' 'xc:#ff0000'", "1e140aff 0000ffff", "1e140aff 0000ffff"},
        {"-interlace PNG png48:-", "'xc:#0a141e' 'xc:#ff0000'", "1e140aff 0000ffff", "1e140aff 0000ffff"},
        {"png32:-", "'xc:#ff000000' 'xc:#00000080'", "ffffffff 7f7f7fff", "0000ff00 00000080"},
        {"png64:-", "'xc:#ff000000' 'xc:#0a141eff'", "ffffffff 1e140aff", "0000ff00 1e140aff"},
        {"png8:-", "'xc:#00000000' 'xc:#0a141eff'", "ffffffff 1e140aff", "00000000 1e140aff"},
        {"-define png:color-type=0 -define png:bit-depth=1 png:-", "xc:black xc:white", "000000ff ffffffff",
         "000000ff ffffffff"},
        {"-define png:color-type=4 png:-", "'xc:#40404000' 'xc:#404040ff'", "ffffffff 404040ff", "40404000 404040ff"},
    };
    for (const Case& test : cases) {
        const ByteVector file = Convert(std::string(test.Source) + " +append -strip " + test.Options);
        EXPECT_EQ(PixelsOf(Image::FromMemory(file, false)), Hex(test.OverWhite)) << test.Options;
        EXPECT_EQ(PixelsOf(Image::FromMemory(file, true)), Hex(test.WithAlpha)) << test.Options;
    }
}

TEST_F(Codecs, DecodeJpegsAsAnOutsideDecoderDoes) {
    // Baseline, progressive and single-channel files. 33 x 21 leaves partly used blocks at the
    // right and bottom edges.
    for (const std::string options : {"", "-interlace JPEG", "-colorspace Gray"}) {
        Convert("-size 33x21 gradient:red-blue " + options + " a.jpg");
        const Ref<Image> image = Image::LoadFile(PathOf("a.jpg"), true, true);
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->HasAlpha());
        EXPECT_EQ(ToVector(image->EncodedBytes()), Tests::ReadFile(m_folder.Path() / "a.jpg"));
        EXPECT_LE(LargestDifference(PixelsOf(image), Convert("a.jpg -depth 8 bgra:-")), 1) << options;
    }
}

TEST_F(Codecs, CutAndOversizedFilesGiveNull) {
    ByteVector png;
    ByteVector jpeg;
    Gradient(61, 47, false)->EncodePng(png);
    Gradient(61, 47, false)->EncodeJpeg(jpeg);
    // Each proper prefix, from no bytes to all but the last, must give null, so a decoder may not
    // hand out the rows it has got so far.
    for (std::size_t size = 0; size < png.size(); ++size)
        EXPECT_FALSE(Image::FromMemory(IO::ByteSpan(png).first(size), false)) << size;
    for (std::size_t size = 0; size < jpeg.size(); ++size)
        EXPECT_FALSE(Image::DecodeJpeg({}, IO::ByteSpan(jpeg).first(size))) << size;
    // This one has an end marker but lacks image data before it, so a look at the last two bytes
    // is not enough. The next one is complete, yet has a byte after its end.
    EXPECT_FALSE(Image::FromMemory(ByteBuilder().Raw(IO::ByteSpan(jpeg).first(jpeg.size() - 100)).Hex("ffd9"), false));
    EXPECT_FALSE(Image::FromMemory(ByteBuilder().Raw(jpeg).U8(0), false));

    // Height and width follow these five bytes of the frame header, two bytes each. Writing 3fff
    // twice makes a picture of 61 x 47 claim 16383 x 16383.
    const auto frameHeader = std::ranges::search(jpeg, Hex("ffc0 0011 08"));
    std::ranges::copy(Hex("3fff 3fff"), frameHeader.end());
    Tests::CapturedLog log;
    EXPECT_FALSE(Image::FromMemory(jpeg, false));
    EXPECT_THAT(log.Take(), testing::ElementsAre(testing::HasSubstr("says it holds 16383 x 16383 pixels is refused")));
}

} // namespace Core::Imaging
