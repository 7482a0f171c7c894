/*
 * Checks the packed form of a laser image from both sides: blobs put together field by field must
 * be read or refused, and images written by Serialize must come back equal. The handmade blobs
 * test the reader without the writer, so a mistake made alike in both would still show. Damage is
 * tried as wrong header fields, as data that unpacks to far too much, and as a cut at each length.
 */
#include "Communication/Base/LaserImage.h"

#include "Core/IO/Buffer.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/ZlibBombs.h"

#include <gmock/gmock.h>

namespace Communication::Base {
namespace {

using Tests::ByteBuilder;
using Tests::ByteVector;

/// One point at (0.25, 0.5), red 255 and blue 7, as Python's zlib packs it.
constexpr std::string_view OnePoint = "789c636068b0636060b0ffcfc0feff3f9001001d860402";

/// The same with x not a number.
constexpr std::string_view BrokenPoint = "789c63603850cfc0c060ff9f81fdff7f20030024530483";

// The count is written as given and not taken from the points, so that a test can make the two
// disagree.
ByteVector Blob(std::uint8_t version, std::uint32_t count, std::string_view points) {
    return ByteBuilder().U8(version).Uuid("00112233-4455-6677-8899-aabbccddeeff").U32(0).U32(count).Hex(points).Bytes();
}

TEST(LaserImage, ReadsABlobMadeByHand) {
    const auto image = LaserImage::Deserialize(Blob(1, 1, OnePoint));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetId().ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(image->GetScanRate(), 30000u);
    EXPECT_THAT(image->GetPoints(), testing::ElementsAre(LaserImage::Point{0.25f, 0.5f, 255, 0, 7}));
}

TEST(LaserImage, RefusesWhatIsMalformed) {
    // Each blob departs from the readable one in a single respect: the version, a count of 0, 2 or
    // 0xFFFFFFFF for one point, or a coordinate that is not a number.
    for (const ByteVector& blob : {Blob(2, 1, OnePoint), Blob(1, 0, OnePoint), Blob(1, 2, OnePoint),
                                   Blob(1, 0xFFFFFFFF, OnePoint), Blob(1, 1, BrokenPoint)})
        EXPECT_FALSE(LaserImage::Deserialize(blob));
}

// A message of 2 MB whose points unpack to 2 GiB.
TEST(LaserImage, PointsThatUnpackToGigabytesAreRefusedWithinLittleMemory) {
    constexpr std::uint32_t Gigabytes = 0x80000000;
    const ByteVector blob = ByteBuilder()
                                .U8(1)
                                .Uuid("00112233-4455-6677-8899-aabbccddeeff")
                                .U32(0)
                                .U32(Gigabytes / sizeof(LaserImage::Point))
                                .Raw(Tests::PackWithFiller({}, 0, Gigabytes))
                                .Bytes();
    constexpr std::size_t PeakGrowth = std::size_t{512} << 20;
    // The lambda gives 0 for a refusal and 1 for an image.
    EXPECT_EQ(Tests::RunWithinMemory(PeakGrowth, [&] { return LaserImage::Deserialize(blob) ? 1 : 0; }), 0);
}

TEST(LaserImage, SurvivesItsBlobButNoCutOfIt) {
    // 5000 vertices exceed each of the capacities, so SetPoints has to cut them to 0, 3 and 1024.
    const std::vector<LaserImage::RawVertex> vertices(5000, {0.1f, 0.9f, 1, 2, 3});
    for (const std::size_t capacity : {0, 3, 1024}) {
        const auto image = LaserImage::Create(capacity);
        image->SetPoints(vertices);
        image->SetScanRate(12000);
        Buffer blob;
        ASSERT_TRUE(image->Serialize(blob));

        const auto copy = LaserImage::Deserialize(blob.Bytes());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetId(), image->GetId());
        EXPECT_EQ(copy->GetScanRate(), 12000u);
        EXPECT_TRUE(copy->GetPoints() == std::vector<LaserImage::Point>(capacity, {0.1f, 0.9f, 1, 2, 3}));
        // Stops one byte short of the whole blob, which was read above.
        for (std::size_t size = 0; size < blob.Length(); ++size)
            EXPECT_FALSE(LaserImage::Deserialize(blob.Bytes().first(size))) << size;
    }
}

} // namespace
} // namespace Communication::Base
