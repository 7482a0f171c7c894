/*
 * Checks how a body model is finished, hashed and stored, both as a byte stream and as a keyed
 * tree. Models come from the sample helpers, while the stored bytes are put together by hand, so
 * that the formats are checked against something other than the writer itself. Finishing merges
 * blocks of equal material and derives the edge indices. Unsound counts or lengths have to be
 * refused with an error in the context.
 */
#include "SampleModels.h"

#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/StoredForms.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

using testing::ElementsAre;
using Tests::ByteBuilder;

constexpr Color OpaqueRed(255, 0, 0);
constexpr Color OpaqueBlue(0, 0, 255);
// Expected of the built triangle and of its stream and keyed forms alike, so a change to the hash
// shows up in several tests.
constexpr std::uint32_t OneTriangleHash = 0xA73B9592;

const ByteBuilder CornerBytes = ByteBuilder().Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
const ByteBuilder NormalBytes = ByteBuilder().Floats({0, 0, 1, 0, 0, 1, 0, 0, 1});

/// The stream form of `TriangleAt(0, 5)`, whose parts a test can spoil.
struct TriangleStream {
    std::vector<std::uint32_t> BlockCounts{1};
    ByteBuilder Positions = CornerBytes;
    ByteBuilder Normals = NormalBytes;
    ByteBuilder Texture = ByteBuilder().Fill(24);
    // One byte for each side: the first and third are drawn, which is the 5 of the edge bits.
    ByteBuilder Flags = ByteBuilder().Hex("01 00 01");
    ByteBuilder Lines{};

    // Puts the number of blocks first, then the material and triangle count of each block, then
    // five arrays that each follow their length.
    Tests::ByteVector Bytes() const {
        ByteBuilder bytes = ByteBuilder().U32(static_cast<std::uint32_t>(BlockCounts.size()));
        for (const std::uint32_t count : BlockCounts)
            bytes.Hex("c8 c8 c8 ff 00").F32(0.2f).F32(0).U32(count);
        return bytes.Block(Positions).Block(Normals).Block(Texture).Block(Flags).Block(Lines).Bytes();
    }
};

// Follows the naming of the keyed form: the prefix "Line" gives the children "LineCount" and
// "Lines". The count is passed separately so that it can disagree with the data.
void PutRecords(BlockTree& element, const String& prefix, std::uint32_t count, Core::IO::ByteSpan records) {
    element.AddChild(prefix + "Count").SetData(ByteBuilder().U32(count));
    element.AddChild(prefix + "s").SetData(records);
}

void PutDefaultBlock(BlockTree& element, std::uint32_t triangles) {
    BlockTree& block = element.AddChild("PB");
    block.AddChild("C").SetData(Tests::Hex("c8 c8 c8 ff"));
    block.AddChild("P").SetData(ByteBuilder().U32(triangles));
}

TEST(BodyModel, HashesAndStoresOneTriangle) {
    // A model without triangles still has a definite hash.
    EXPECT_EQ(BodyModelBuilder().Finish()->Hash, 0xDDE5BD23);

    BodyModel model;
    model.AddTriangle(TriangleAt(0, 5));
    model.Finish();
    EXPECT_EQ(model.Hash, OneTriangleHash);
    // Two indices for each drawn side: 0 to 1, and 2 back to 0. The side from 1 to 2 is not drawn.
    EXPECT_THAT(model.EdgeIndices, ElementsAre(0, 1, 2, 0));

    const Tests::ByteVector bytes = TriangleStream().Bytes();
    // 4 bytes for the number of blocks, 17 for the block, 99 for the arrays (36 + 36 + 24 + 3 + 0)
    // and 5 * 4 for their lengths.
    EXPECT_EQ(bytes.size(), 140u);
    EXPECT_EQ(Tests::StreamOf(model), bytes);
    EXPECT_EQ(Tests::FromStream<BodyModel>(bytes, 0, nullptr)->Hash, OneTriangleHash);
    Tests::ExpectEveryCutFails<BodyModel>(bytes, 0, nullptr);
}

TEST(BodyModel, MergesBlocksOfEqualMaterialAfterHashing) {
    const Ref<BodyModel> model = ModelOfBlocks({BlockOf(OpaqueRed, 1), BlockOf(OpaqueBlue, 1), BlockOf(OpaqueRed, 1)});
    model->Finish();
    // Hash describes the three blocks as given, and CurrentHash the two left after the red ones
    // have merged. The stream holds the merged form, so a model read back takes the second value
    // as its Hash.
    EXPECT_EQ(model->Hash, 0x0FFCA6E3u);
    EXPECT_EQ(model->CurrentHash, 0xA1679A37);
    EXPECT_EQ(model->PolygonBlocks.size(), 2u);
    EXPECT_EQ(Tests::ThroughStream<BodyModel>(*model, nullptr)->Hash, 0xA1679A37);

    // A block without triangles also joins its equal neighbour.
    const Ref<BodyModel> emptyFirst = ModelOfBlocks({BlockOf(OpaqueRed, 0), BlockOf(OpaqueRed, 2)});
    emptyFirst->Finish();
    EXPECT_EQ(emptyFirst->PolygonBlocks.size(), 1u);
    EXPECT_EQ(emptyFirst->GetTriangleCount(), 2u);
}

TEST(BodyModel, SmoothnessSeparatesBlocksButIsNeitherHashedNorCloned) {
    const Ref<BodyModel> model = ModelOfBlocks({BlockOf(OpaqueRed, 1), BlockOf(OpaqueRed, 1)});
    // Taken before the change and over two blocks; it can only be met again if finishing leaves
    // both blocks separate.
    const std::uint32_t plainHash = model->ComputeHash();
    model->PolygonBlocks[0].Smoothness = 0.9f;
    model->Finish();
    EXPECT_EQ(model->CurrentHash, plainHash);
    ASSERT_EQ(model->PolygonBlocks.size(), 2u);
    EXPECT_EQ(Tests::ThroughStream<BodyModel>(*model, nullptr)->PolygonBlocks[0].Smoothness, 0.9f);
    // The clone falls back to the default of 0.2, whereas the stream keeps the 0.9.
    EXPECT_EQ(model->Clone(nullptr)->PolygonBlocks[0].Smoothness, 0.2f);
}

TEST(BodyModel, ExtractsABlockWithoutItsMaterialOrTheLines) {
    const Ref<BodyModel> model = ModelOfBlocks({BlockOf(OpaqueRed, 2), BlockOf(OpaqueBlue, 3), BlockOf({}, 1)});
    model->Lines.push_back({{0, -9, 0}, {0, 1, 0}, OpaqueRed});
    model->Finish();
    // Triangles span x from 0 to 6, and the line stretches y from -9 to 1, so lines do count
    // towards the centre.
    EXPECT_EQ(model->Center, Vector3f(3, -4, 0));

    const Ref<BodyModel> part = model->ExtractBlock(1);
    // Block 1 follows two triangles, so its corners start at 2 * 3 = 6 and end before 6 + 3 * 3 =
    // 15.
    EXPECT_EQ(part->Positions, std::vector(model->Positions.begin() + 6, model->Positions.begin() + 15));
    EXPECT_EQ(part->PolygonBlocks.at(0).Color, Color(200, 200, 200));
    // Triangles 2 to 4 cover x from 2 to 5. Without the line, y is back to 0 to 1.
    EXPECT_EQ(part->Center, Vector3f(3.5f, 0.5f, 0));
}

TEST(BodyModel, RefusesInconsistentStreams) {
    // Each case spoils one part and leaves the others valid. The counts 0xFFFFFFFF and 2 add up to
    // 1 in 32 bits, which would match the single triangle, so the sum has to be formed without
    // wrapping. A line takes 28 bytes, so 27 is one short.
    const std::pair<const char*, TriangleStream> cases[] = {
        {"too many triangles", {.BlockCounts = {2}}},
        {"a sum that wraps", {.BlockCounts = {0xFFFFFFFF, 2}}},
        {"a fourth position", {.Positions = ByteBuilder(CornerBytes).Fill(12)}},
        {"part of a position", {.Positions = ByteBuilder(CornerBytes).Fill(1)}},
        {"few normals", {.Normals = ByteBuilder().Fill(24)}},
        {"no texture coordinates", {.Texture = {}}},
        {"few flags", {.Flags = ByteBuilder().Fill(2)}},
        {"part of a line", {.Lines = ByteBuilder().Fill(27)}}};
    for (const auto& [name, stream] : cases) {
        const Tests::ByteVector bytes = stream.Bytes();
        Core::IO::MemoryStreamReader reader(bytes);
        StreamingContext context;
        EXPECT_FALSE(BodyModel::ReadStream(context, reader, nullptr)) << name;
        EXPECT_TRUE(context.HasError()) << name;
    }
}

TEST(BodyModel, ReadsEveryKeyedFormOfATriangle) {
    // Positions, normals and texture coordinates: 36 + 36 + 24 = 96 bytes, the common start of the
    // two longer records.
    const ByteBuilder smooth = ByteBuilder(CornerBytes).Raw(NormalBytes).Fill(24);
    const std::pair<String, ByteBuilder> forms[] = {
        {"Polygon", ByteBuilder(CornerBytes).Hex("ffffffff 05 ffffff")},
        {"VNTMCPolygon", ByteBuilder(smooth).Hex("ffffffff").Fill(16).Hex("ffffffff 05 ffffff")},
        {"VNTEPolygon", ByteBuilder(smooth).Hex("05 000000")}};
    for (const auto& [prefix, record] : forms) {
        BlockTree element("Body");
        // Only this form gets a separate block that states the number of triangles.
        if (prefix == "VNTEPolygon")
            PutDefaultBlock(element, 1);
        PutRecords(element, prefix, 1, record);
        const Ref<BodyModel> model = Tests::FromTree<BodyModel>(element, 0, nullptr);
        ASSERT_TRUE(model) << prefix;
        EXPECT_EQ(model->Hash, OneTriangleHash) << prefix;

        ProjectSerializationContext context;
        ASSERT_TRUE(model->WriteBlockTree(context, element, "Copy"));
        const BlockTree& copy = *element.FindChild("Copy");
        // Whichever form was read, the copy is written in the last one. The short form holds no
        // normals, so equality here also means that they were derived from the corners.
        EXPECT_EQ(Tests::ToVector(copy.FindChild("VNTEPolygons")->Data()), forms[2].second.Bytes());
        EXPECT_EQ(Tests::FromTree<BodyModel>(copy, 0, nullptr)->Hash, OneTriangleHash);
    }
}

TEST(BodyModel, HidesShallowCreasesOfTheFormWithoutEdgeBits) {
    // Both triangles lie in one plane and share a side; only the stored normals differ. A tilt of
    // 0.04 is about 2.3 degrees and hides that side in both, while 0.05, about 2.9 degrees, keeps
    // all six.
    for (const auto& [tilt, edges] : {std::pair(0.04f, 4u), std::pair(0.05f, 6u)}) {
        ByteBuilder records = ByteBuilder(CornerBytes).Raw(NormalBytes).Fill(4);
        records.Floats({1, 0, 0, 1, 1, 0, 0, 1, 0}).Floats({tilt, 0, 1, tilt, 0, 1, tilt, 0, 1}).Fill(4);
        BlockTree element("Body");
        PutRecords(element, "VNCPolygon", 2, records);
        EXPECT_EQ(Tests::FromTree<BodyModel>(element, 0, nullptr)->EdgeIndices.size(), 2 * edges);
    }
}

TEST(BodyModel, ChecksTheCountsOfTheKeyedForm) {
    // Records take 100 bytes for VNTEPolygon, 44 for Polygon and 28 for Line. A declared number of
    // 0 is not held against the count, but any other has to equal it. 0x40000001 * 44 wraps to
    // exactly 44 in 32 bits, so a narrow product would wrongly match the data.
    const struct {
        const char* Prefix;
        std::uint32_t Declared, Count, Bytes;
        bool IsSound;
    } cases[] = {{"VNTEPolygon", 3, 3, 300, true}, {"VNTEPolygon", 4, 3, 300, false},
                 {"VNTEPolygon", 0, 3, 301, true}, {"VNTEPolygon", 3, 3, 301, false},
                 {"Polygon", 0, 1, 45, false},     {"Polygon", 0, 0x40000001, 44, false},
                 {"Line", 0, 2, 56, true},         {"Line", 0, 0xFFFFFFFF, 28, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        BlockTree element("Body");
        PutDefaultBlock(element, test.Declared);
        PutRecords(element, test.Prefix, test.Count, ByteBuilder().Fill(test.Bytes));
        StreamingContext context;
        EXPECT_EQ(BodyModel::ReadBlockTree(context, element, nullptr).IsSet(), test.IsSound);
        EXPECT_EQ(context.HasError(), !test.IsSound);
    }
}

} // namespace
} // namespace Model::Base
