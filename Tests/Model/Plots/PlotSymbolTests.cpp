/*
 * Checks a plot symbol by itself: its content hash, bounds and tail anchors, and its stored forms
 * as a byte stream and as a block tree. The stream cases build their bytes by hand, in the order
 * the reader consumes them, and compare what is read with known values or with the bytes written
 * back. A change to the field order or to the hashed data therefore shows up here.
 */
#include "Model/Plots/PlotSymbol.h"

#include "Core/Types/Composite/Matrix4f.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/StoredForms.h"

namespace Model::Plots {
namespace {

Tests::ByteVector RiggingPointStream() {
    Tests::ByteBuilder bytes;
    bytes.I32(0).String("Rigging Point 1").Uuid("00112233-4455-6677-8899-aabbccddeeff");
    // One shape whose length is given in bytes: 16 for two points of two floats.
    bytes.U32(1).I32(1).U32(16).Floats({-1, 2, 3, 4});
    return bytes.F32(0.5f).U8(1).U8(0).F32(0.25f).U8(1).F32(0.75f).I32(2).Bytes();
}

TEST(PlotSymbol, HashesItsShapesAndBoundsThemUpsideDown) {
    using Core::Types::Composite::Box3f;
    const struct {
        std::vector<PlotSymbol::Shape> Shapes;
        std::uint32_t Hash;
        Box3f Bounds;
        std::array<Vector3f, 3> Anchors;
    } cases[] = {
        {{}, 0x5E81C8ED, {}, {Vector3f(0, 0.09f, 0), {0.2f, 0, 0}, {-0.2f, 0, 0}}},
        {{{PlotSymbol::Shape::Types::Line, {{0, 0}, {1, 2}}}},
         0x656FE39B,
         Box3f({0, -2, 0}, {1, 0, 0}),
         {Vector3f(0, 0.09f, 0), {1.2f, 0, 0}, {-0.2f, 0, 0}}},
    };
    for (const auto& [shapes, hash, bounds, anchors] : cases) {
        // Both cases use the same name, so the difference between the two hashes comes from the
        // shapes.
        const auto symbol = PlotSymbol::FromImport("Bar", shapes);
        EXPECT_EQ(symbol->ContentHash, hash);
        EXPECT_EQ(symbol->Bounds.Valid, !shapes.empty());
        if (!shapes.empty()) {
            // Shapes have y pointing up and bounds have it pointing down, so the points (0, 0) and
            // (1, 2) give y from -2 to 0.
            EXPECT_EQ(symbol->Bounds, bounds);
        }
        for (std::int32_t tail = 0; tail < 3; ++tail) {
            symbol->FixtureTailPosition = static_cast<PlotSymbol::TailPositions>(tail);
            // Positions 1 and 2 lie 0.2 beyond the right and left edges: 1 + 0.2 = 1.2 and 0 - 0.2
            // = -0.2. Without shapes both are measured from 0.
            EXPECT_EQ(symbol->GetTailAnchor(), anchors[tail]) << tail;
        }
    }
}

TEST(PlotSymbol, ReadsAndWritesItsStreamForm) {
    const Tests::ByteVector bytes = RiggingPointStream();
    const auto symbol = Tests::FromStream<PlotSymbol>(bytes, 240000005);
    EXPECT_EQ(symbol->Bounds, Core::Types::Composite::Box3f({-1, -4, 0}, {3, -2, 0}));
    EXPECT_EQ(symbol->GetTailAnchor(), Vector3f(-1.2f, 0, 0));
    EXPECT_EQ(symbol->GetTransformedBounds(1, Matrix4f::Translation(1, 0, 0)).Max, Vector3f(4, -7, 0));
    EXPECT_EQ(Tests::StreamOf(*symbol), bytes);
    // The same bytes read as one version older give this type instead.
    EXPECT_EQ(Tests::FromStream<PlotSymbol>(bytes, 240000004)->Type, 22004);
    Tests::ExpectEveryCutFails<PlotSymbol>(bytes, Tests::LatestVersion);
}

TEST(PlotSymbol, AShapeOfBytesBeyondItsLastPointKeepsTheWholePoints) {
    Tests::ByteBuilder bytes;
    bytes.I32(0).String("Odd").Uuid("00112233-4455-6677-8899-aabbccddeeff");
    // Twenty bytes hold two points of eight bytes and four bytes more. The reader has to drop
    // those four yet still step over them, or the fields that follow would be read from the wrong
    // place.
    bytes.U32(1).I32(0).U32(20).Floats({1, 2, 3, 4, 5});
    bytes.F32(0.5f).U8(1).U8(0).F32(0.25f).U8(1).F32(0.75f).I32(1);
    const auto symbol = Tests::FromStream<PlotSymbol>(bytes, Tests::LatestVersion);
    ASSERT_EQ(symbol->Shapes.size(), 1u);
    EXPECT_EQ(symbol->Shapes[0].Points, (std::vector<Vector2f>{{1, 2}, {3, 4}}));
    EXPECT_EQ(symbol->FixtureWattageY, 0.75f);
    EXPECT_EQ(symbol->FixtureTailPosition, PlotSymbol::TailPositions(1));
}

TEST(PlotSymbol, TheNewerKeysOfItsTreeFormWin) {
    const auto symbol = Tests::FromStream<PlotSymbol>(RiggingPointStream(), 0);
    StreamingContext context;
    BlockTree parent("Fixture");
    symbol->WriteBlockTree(context, parent, "PlotSymbol_v4");
    BlockTree& element = *parent.FindChild("PlotSymbol_v4");
    // An older key added beside the newer ones. If it were to win, the copy could differ from the
    // symbol in the comparison of streams.
    element.PutByte(context, "FixtureShowWattage", 0);

    // The element's name isn't the one looked for by default, so the read finds nothing until the
    // name is passed.
    EXPECT_FALSE(Tests::FromTree<PlotSymbol>(element, 0));
    const auto copy = Tests::FromTree<PlotSymbol>(element, 0, "PlotSymbol_v4");
    EXPECT_EQ(Tests::StreamOf(*copy), Tests::StreamOf(*symbol));
    EXPECT_EQ(copy->ContentHash, symbol->ContentHash);
}

} // namespace
} // namespace Model::Plots
