/*
 * Checks how images are created, identified, scaled, copied and read back from two kinds of
 * storage. Elements hold named parts, such as the sides and one of several forms of pixel data,
 * while stream records hold a version, an identifier and an encoded file. Unusable input gives
 * null from either reader, and the tests state separately whether the context must then carry an
 * error. Expected pixels are hexadecimal blue, green, red and alpha bytes.
 */
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Tests/Core/Imaging/ImageChecks.h"
#include "Tests/Support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Core::Imaging {
namespace {

using Children = std::vector<std::pair<String, ByteVector>>;

Ref<Image> ReadElement(StreamingContext& context, const Children& children) {
    BlockTree element("Image");
    for (const auto& [name, data] : children)
        element.AddChild(name).SetData(data);
    return Image::ReadBlockTree(context, element, "Image");
}

ByteVector Int(std::int32_t value) {
    return ByteBuilder().I32(value).Bytes();
}

} // namespace

TEST(Image, ContentIdsAreFixed) {
    // The alpha flag takes part in the identifier: the same three bytes give two different ones.
    // The values are spelled out so that a change in how they are derived shows up.
    EXPECT_EQ(Image::ContentId(Hex("616263"), false).ToString(), "4e2d9867-229c-5d93-9554-08d22972ebe6");
    EXPECT_EQ(Image::ContentId(Hex("616263"), true).ToString(), "dec80a63-1fc4-558c-80f1-0825361a84e1");
}

TEST(Image, RefusesImpossibleSizes) {
    // A check of the product alone would let some of these pass: -2 x -2 is positive, 65536 x
    // 65536 is 2^32 and becomes 0 in 32 bits, and 0 x 2^30 is 0. 16385 x 16384 is one column past
    // 2^28 pixels.
    for (const auto& [width, height] : {std::pair{-1, 1}, {-2, -2}, {16385, 16384}, {65536, 65536}, {0, 1 << 30}})
        EXPECT_FALSE(Image::Create(width, height, false)) << width << " x " << height;
}

TEST(Image, APictureForDecodingPastTheLimitIsRefusedWithALogLine) {
    Tests::CapturedLog log;
    // One column more than 8192 x 8192, which is 2^26 pixels.
    EXPECT_FALSE(Image::CreateForDecoding({}, 8193, 8192, false));
    EXPECT_THAT(log.Take(), testing::ElementsAre(testing::HasSubstr("A picture of 8193 x 8192 pixels is refused")));
}

TEST(Image, ScalesToTheNearestPixelAndCopies) {
    // Each row ends in a pixel eeeeeeee that the width of 2 leaves out, so the stride is 12 bytes
    // and not 8. Target columns 0, 1 and 2 take source columns 0 * 2 / 3 = 0, 1 * 2 / 3 = 0 and 2
    // * 2 / 3 = 1. The fourth byte is 0 in the source and must become ff.
    const ByteVector source = Hex("01020300 04050600 eeeeeeee 07080900 0a0b0c00 eeeeeeee");
    const Ref<Image> image = Image::Create(3, 2, false);
    image->ScaleFrom32BitPixels(source.data(), 2, 2, 12);
    EXPECT_EQ(PixelsOf(image), Hex("010203ff 010203ff 040506ff 070809ff 070809ff 0a0b0cff"));

    const Ref<Image> copy = Image::Create(3, 2, false);
    // 2 x 3 holds as many bytes as 3 x 2, so the sides must be compared and not the sizes of the
    // buffers.
    EXPECT_FALSE(image->CopyPixelsTo(*Image::Create(2, 3, false)));
    EXPECT_TRUE(image->CopyPixelsTo(*copy));
    EXPECT_EQ(PixelsOf(copy), PixelsOf(image));
    // Scaling leaves the revision at 0, while a copy raises that of the image written to.
    EXPECT_EQ(std::pair(image->Revision(), copy->Revision()), std::pair(0u, 1u));
}

TEST(Image, UnpacksOldPixelsWithinBothBuffers) {
    // A count byte cannot hold 256, so 0 goes with a full palette: two entries of four bytes with
    // 254 blank ones between them.
    const auto fullPalette = ByteBuilder().U8(0).Hex("01020300").Fill(254 * 4).Hex("04050600");
    // Empty expected pixels stand for a null image. Data that ends early can still give an image,
    // whose unreached pixels stay 0 with their alpha, but a palette cut short, no data at all or
    // type 2 gives none.
    const std::tuple<int, ByteVector, const char*> cases[] = {
        {1, Hex("02 01020300 04050600 1f"), "030201ff 060504ff 060504ff"},
        {1, ByteBuilder(fullPalette).Hex("80 3f c0").Bytes(), "030201ff 060504ff 00000000"},
        {1, Hex("02 01020300 04"), ""},
        {100, Hex("0001 010203 00ff"), "000000ff 030201ff 030201ff"},
        {100, Hex("0000 001020 0000 01"), "201000ff 00000000 00000000"},
        {100, Hex("0102"), "00000000 00000000 00000000"},
        {100, Hex(""), ""},
        {2, Hex("010203"), ""},
    };
    for (const auto& [type, data, pixels] : cases) {
        StreamingContext context;
        const Ref<Image> image = ReadElement(context, {{"W", Int(3)}, {"H", Int(1)}, {"CT", Int(type)}, {"CD", data}});
        EXPECT_EQ(PixelsOf(image), Hex(pixels)) << pixels;
        EXPECT_EQ(context.HasError(), !image);
    }
}

TEST(Image, RawPixelsNeverHaveAlphaThoughTheirIdentifierKnowsOfIt) {
    StreamingContext context;
    const ByteVector rgba = Hex("01020304");
    const Ref<Image> image =
        ReadElement(context, {{"W", Int(1)}, {"H", Int(1)}, {"A", {1}}, {"CD", {0}}, {"RGBA", rgba}});
    ASSERT_EQ(PixelsOf(image), Hex("03020104"));
    EXPECT_FALSE(image->HasAlpha());
    // The identifier comes from the bytes as stored, before red and blue change places, and with
    // the alpha flag set.
    EXPECT_EQ(image->Id(), Image::ContentId(rgba, true));
}

TEST(Image, OnlyDamagedPixelsInAnElementAreAnError) {
    // All of these give null, and the flag says whether that is an error. A missing height or
    // missing pixels is none. -1 x -1 has an area of 1, which fits the four bytes given, and
    // 0x40000001 pixels of four bytes come to 4 when 32 bits overflow, so neither may pass as a
    // matching size.
    const std::pair<Children, bool> cases[] = {
        {{{"W", Int(1)}, {"RGBA", Int(0)}}, false},
        {{{"W", Int(1)}, {"H", Int(1)}}, false},
        {{{"W", Int(1)}, {"H", Int(1)}, {"SD", Int(0)}}, false},
        {{{"W", Int(1)}, {"H", Int(1)}, {"SD", Int(0)}, {"I", ByteVector(16)}}, true},
        {{{"W", Int(2)}, {"H", Int(1)}, {"RGBA", Int(0)}}, true},
        {{{"W", Int(-1)}, {"H", Int(-1)}, {"RGBA", Int(0)}}, true},
        {{{"W", Int(0x40000001)}, {"H", Int(1)}, {"RGBA", Int(0)}}, true},
        {{{"W", Int(1)}, {"H", Int(1)}, {"CD", Int(0)}}, true},
    };
    for (const auto& [children, isError] : cases) {
        StreamingContext context;
        EXPECT_FALSE(ReadElement(context, children));
        EXPECT_EQ(context.HasError(), isError) << testing::PrintToString(children);
    }
}

TEST(Image, AnElementHoldsThePixelsAsPng) {
    const Ref<Image> image = Gradient(5, 4, true);
    StreamingContext context;
    BlockTree parent("Parent");
    const BlockTree* element = image->WriteBlockTree(context, parent, "Logo");
    EXPECT_FALSE(Image::ReadBlockTree(context, *element, "Other"));
    const Ref<Image> read = Image::ReadBlockTree(context, *element, "Logo");
    ASSERT_EQ(PixelsOf(read), PixelsOf(image));
    EXPECT_EQ(read->Id(), image->Id());

    // An image without pixels adds no child, so the parent keeps just the one for the logo.
    EXPECT_FALSE(Gradient(0, 0, true)->WriteBlockTree(context, parent, "Empty"));
    EXPECT_TRUE(context.HasError());
    EXPECT_EQ(parent.Children().size(), 1u);
}

TEST(Image, AStreamRecordKeepsItsFile) {
    const auto record = [](std::uint32_t version) {
        return ByteBuilder().U32(version).Uuid("00112233-4455-6677-8899-aabbccddeeff").U8(0);
    };
    ByteVector jpeg;
    Gradient(5, 4, false)->EncodeJpeg(jpeg);
    // An unknown version is an error, while bytes that do not decode and a block that claims
    // 4294967295 bytes give neither an image nor an error.
    const std::tuple<ByteBuilder, bool, bool> cases[] = {
        // bytes, gives an image, sets the flag
        {record(1).Block(jpeg), true, false},
        {record(2).Block(jpeg), false, true},
        {record(1).Block(Hex("010203")), false, false},
        {record(1).U32(0xFFFFFFFF).Raw(jpeg), false, false},
    };
    for (const auto& [bytes, givesImage, isError] : cases) {
        StreamingContext context;
        IO::MemoryStreamReader reader(bytes);
        const Ref<Image> image = Image::ReadStream(context, reader);
        EXPECT_EQ(image.IsSet(), givesImage);
        EXPECT_EQ(context.HasError(), isError);
        if (image) {
            Buffer written;
            IO::MemoryStreamWriter writer(written);
            EXPECT_TRUE(image->WriteStream(writer));
            // The JPEG and the identifier must come back as they were read, so neither may be made
            // anew from the pixels.
            EXPECT_EQ(ToVector(written.Bytes()), bytes.Bytes());
        }
    }
}

} // namespace Core::Imaging
