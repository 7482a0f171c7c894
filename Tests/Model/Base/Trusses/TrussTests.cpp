/*
 * Checks the geometry, the stored forms and the texts of trusses, which are described by a numeric
 * type code and a few dimensions. Most tests make a loose truss, store its parameters straight
 * into the fields and only then add it to the project, because a loose truss has no model yet.
 * Triangle counts, assembly lines and assembly points then stand for the shape. The storage tests
 * write at old versions and check how one shared length turns into separate arm lengths and back.
 * The rest cover labels, descriptions and copying from another object.
 */
#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Scene/Objects/TextMetrics.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Plots/PlotStyle.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

// The distance has to be below a tenth of a millimetre if a unit is a metre. A NaN coordinate
// never matches, since comparisons with NaN are false.
MATCHER_P3(LiesAt, x, y, z, "") {
    return Distance(arg, Vector3f(x, y, z)) < 1e-4f;
}

class Trusses : public Tests::ProjectTest {
protected:
    // The code is cast without a check, so tests can also ask for types that have no shape. The
    // result is not in the project yet, and parameters can still be stored before a model is built
    // from them.
    std::unique_ptr<Truss> Make(int code, float circleAngle = 0) {
        auto truss = Truss::Create(&project);
        truss->Type.Store(TrussTypes(code));
        truss->CircleAngle.Store(circleAngle);
        return truss;
    }

    Truss& Add(std::unique_ptr<Truss> truss) { return static_cast<Truss&>(project.Selectables.Add(std::move(truss))); }
    // Adding the truss is what gives it a model. The project keeps the truss, so the returned
    // reference outlives the call.
    const BodyModel& ModelOf(std::unique_ptr<Truss> truss) { return *Add(std::move(truss)).Body->GetModel(); }

    // The cast is unchecked, so the stream must hold a truss. A failed read stays null through the
    // release and the cast, and callers can test for it.
    std::unique_ptr<Truss> ReadTruss(Core::IO::ByteSpan bytes, FileVersion version) {
        auto selectable = Tests::FromStream<Selectable>(bytes, version, &project);
        return std::unique_ptr<Truss>(static_cast<Truss*>(selectable.release()));
    }
};

TEST_F(Trusses, HashTheirParametersAndShareEqualModels) {
    // The hashes are fixed numbers, so a change in how parameters are hashed, or in a default
    // value, shows up here.
    EXPECT_EQ(Make(0)->GetParameterHash(), 0x10DDCAB2u);
    EXPECT_EQ(Make(100)->GetParameterHash(), 0x903CACDDu);
    EXPECT_EQ(Make(400)->GetParameterHash(), 0xE30B05CDu);

    Truss& truss = Add(Make(400));
    const BodyModel* shared = &ModelOf(Make(400));
    // Changing the type alone is expected to leave the shared model in place. Changing the length
    // gives a new one: the piece is centred, so 3 m end at x = 1.5, and undoing returns to the
    // default 2 m and x = 1.
    truss.Type.Set(TrussTypes::BarSection, WithUndo);
    EXPECT_EQ(truss.Body->GetModel(), shared);
    truss.SectionLength.Set(3, WithUndo);
    EXPECT_FLOAT_EQ(truss.GetExtent({}).Max.x, 1.5f);
    Undo();
    EXPECT_FLOAT_EQ(truss.GetExtent({}).Max.x, 1);
}

TEST_F(Trusses, SectionsAndAnglesEndWhereTheNextPieceJoins) {
    const struct {
        int Code;
        float Angle;
        // For the straight piece 400 the 960 triangles are 4 chords and 8 end tubes of 40 each and
        // 24 braces of 20: 160 + 320 + 480. Bent by 90 degrees it has 19 segments, and 4 chords in
        // each make the 76 lines. Piece 350 stays straight in spite of its angle, so its ends
        // remain at -1 and 1.
        std::size_t Triangles, Lines;
        Vector3f First, Second;
    } cases[] = {{400, 0, 960, 4, {-1, 0, 0}, {1, 0, 0}},
                 {400, 90, 4640, 76, {2.83f, 0, 0}, {0, 0, 2.83f}},
                 {350, 90, 4 * 40 + 4 * 40 + 18 * 20, 4, {-1, 0, 0}, {1, 0, 0}},
                 {512, 0, 3 * 40 + 6 * 40 + 18 * 20, 3, {-1, 0, 0}, {1, 0, 0}},
                 {309, 180, 6 * 30 + 15 * 20, 6, {2, 0, 0}, {-2, 0, 0}},
                 {408, 90, 600, 8, {1.83f, 0, 0}, {0, 0, 1.83f}}};
    for (const auto& [code, angle, triangles, lines, first, second] : cases) {
        SCOPED_TRACE(code);
        const BodyModel& model = ModelOf(Make(code, angle));
        EXPECT_EQ(model.GetTriangleCount(), triangles);
        EXPECT_EQ(model.AssemblyLines.size(), lines);
        // Stops the test here on a wrong count, because the next lines index both points.
        ASSERT_EQ(model.AssemblyPoints.size(), 2u);
        EXPECT_THAT(model.AssemblyPoints[0].Position, LiesAt(first.x, first.y, first.z));
        EXPECT_THAT(model.AssemblyPoints[1].Position, LiesAt(second.x, second.y, second.z));
    }
    // The label of a curved piece sits where its tenth of nineteen segments starts, 42.6 degrees round the arc.
    EXPECT_THAT(ModelOf(Make(400, 90)).AssemblyCenter, LiesAt(2.0821f, 0, 1.9167f));
}

TEST_F(Trusses, CurvedTrianglesLieOnTheirSide) {
    // The centre line of a 6 m circle of width 0.34 has a radius of 2.83; the chords lie 0.145 beside it.
    const struct {
        int Code;
        float Angle;
        // For code 512 the single chord lies inside the curve at 2.83 - 0.145 = 2.685 and the pair
        // outside at 2.975; 513 is the mirror image. Without an angle the piece runs along x from
        // -1, and the single chord lies towards negative z instead.
        Vector3f Chords[3];
    } cases[] = {{512, 90, {{2.685f, 0, 0}, {2.975f, -0.145f, 0}, {2.975f, 0.145f, 0}}},
                 {513, 90, {{2.975f, 0, 0}, {2.685f, -0.145f, 0}, {2.685f, 0.145f, 0}}},
                 {512, 0, {{-1, 0, -0.145f}, {-1, -0.145f, 0.145f}, {-1, 0.145f, 0.145f}}}};
    for (const auto& [code, angle, chords] : cases) {
        SCOPED_TRACE(code);
        const BodyModel& model = ModelOf(Make(code, angle));
        // The chords come first among the assembly lines, so the first three entries are theirs.
        ASSERT_GE(model.AssemblyLines.size(), 3u);
        for (std::size_t chord = 0; chord < 3; ++chord)
            EXPECT_THAT(model.AssemblyLines[chord].Start, LiesAt(chords[chord].x, chords[chord].y, chords[chord].z));
    }
}

TEST_F(Trusses, BraceTheirFacesInEachPattern) {
    // The default box has six braces on a face, each a step of 0.26828 long along the piece. After the chords and
    // the end frames, the top face comes first. A brace starts on the far chord, then on the near one, and so on.
    constexpr float Step = 0.26828f;
    // Four chords and eight end tubes of 40 triangles come to 480, which is the index of the first
    // triangle of the first brace on the top face.
    constexpr std::size_t TrianglesBefore = 4 * 40 + 8 * 40;
    constexpr std::size_t TrianglesOfBrace = 20;
    // Each number tells how many steps a brace advances along the piece: 1 goes forward, 0
    // straight across and -1 back. The paired pattern therefore ends where it began, while the
    // plain zigzag gains six steps. The value 7 is expected to behave like the zigzag.
    const std::pair<BracingPatterns, std::array<float, 6>> cases[] = {
        {BracingPatterns::Zigzag, {1, 1, 1, 1, 1, 1}},
        {BracingPatterns::Rungs, {0, 0, 0, 0, 0, 0}},
        {BracingPatterns::PairedZigzagWithRungs, {1, 0, -1, -1, 0, 1}},
        {BracingPatterns::ZigzagWithRungs, {1, 0, -1, 0, 1, 0}},
        {BracingPatterns(7), {1, 1, 1, 1, 1, 1}}};
    for (const auto& [pattern, steps] : cases) {
        SCOPED_TRACE(static_cast<int>(pattern));
        auto truss = Make(400);
        truss->TopBracings.Store(pattern);
        const BodyModel& model = ModelOf(std::move(truss));
        // The number of braces is the same in every pattern listed. The check also guards the
        // indices below, which go up to 480 + 5 * 20 + 18 = 598.
        ASSERT_EQ(model.GetTriangleCount(), 960u);
        for (std::size_t brace = 0; brace < steps.size(); ++brace) {
            // Every other triangle of a tube runs along it from the start ring to the end ring.
            Vector3f start, end;
            // Steps of two visit ten triangles, one for each facet. Adding a tenth of each ring
            // corner gives the middle of the ring, so start and end are the ends of the brace's
            // axis.
            for (std::size_t facet = 0; facet < TrianglesOfBrace; facet += 2) {
                const auto& corners = model.GetTriangle(TrianglesBefore + brace * TrianglesOfBrace + facet).Polygon;
                start += corners.Vertices[0] / 10;
                end += corners.Vertices[1] / 10;
            }
            EXPECT_NEAR(end.x - start.x, steps[brace] * Step, 1e-4f) << brace;
            EXPECT_NEAR(start.y, 0.145f, 1e-4f) << brace;
            // Even braces start on the chord at z = 0.145 and odd ones on the opposite chord, so
            // consecutive braces swap sides.
            EXPECT_NEAR(start.z, brace % 2 == 0 ? 0.145f : -0.145f, 1e-4f) << brace;
        }
    }
}

TEST_F(Trusses, CornersHaveTheirTubes) {
    // A capped tube of ten facets has 40 triangles and an open one 20; every tube has an assembly line.
    const struct {
        int Code;
        // The two counts together fix how many tubes are capped. For 301, 18 tubes with 480
        // triangles mean 6 capped and 12 open ones, 240 + 240; for 501, 12 tubes with 480
        // triangles are capped throughout.
        std::size_t Triangles, Tubes;
    } cases[] = {{301, 480, 18}, {302, 660, 27}, {303, 780, 33}, {304, 580, 23}, {305, 700, 28}, {306, 780, 30},
                 {307, 760, 29}, {308, 900, 36}, {351, 560, 20}, {352, 600, 22}, {353, 640, 24}, {401, 520, 18},
                 {402, 520, 18}, {403, 600, 18}, {404, 600, 18}, {405, 600, 18}, {406, 600, 18}, {407, 600, 18},
                 {501, 480, 12}, {502, 540, 21}, {503, 680, 27}, {504, 800, 31}, {505, 800, 31}, {506, 260, 9},
                 {507, 260, 9},  {508, 300, 11}, {509, 300, 11}, {510, 420, 15}, {511, 360, 13}};
    for (const auto& [code, triangles, tubes] : cases) {
        SCOPED_TRACE(code);
        auto truss = Make(code);
        // Arms get one length whether or not the corner has them, so a single loop serves every
        // code. This has to happen before the truss is added and its model built.
        for (auto* length : {&truss->CornerNorthLength, &truss->CornerEastLength, &truss->CornerSouthLength,
                             &truss->CornerWestLength, &truss->CornerDownLength, &truss->CornerUpLength})
            length->Store(0.5f);
        const BodyModel& model = ModelOf(std::move(truss));
        EXPECT_EQ(model.GetTriangleCount(), triangles);
        EXPECT_EQ(model.AssemblyLines.size(), tubes);
        // Each connection point lies at the end of its arm: with arms of 0.5, a direction of (1,
        // 0, 0) belongs to the point (0.5, 0, 0).
        for (const auto& [position, direction] : model.AssemblyPoints)
            EXPECT_THAT(position, LiesAt(direction.x / 2, direction.y / 2, direction.z / 2));
    }
}

TEST_F(Trusses, ALabelIsFoundWhenItIsSelectedWithoutItsTruss) {
    Truss& truss = Add(Make(400));
    truss.Label->SetSelected(true);

    std::vector<Object*> found;
    // The visitor must not stop at the unselected truss, or it would miss the selected label
    // beneath it. The match is exact, so the truss itself must not be reported.
    FunctionVisitor<Object> visitor([&](Object& object) { found.push_back(&object); },
                                    ProjectVisitor::FilterModes::Selected);
    project.Accept(visitor);
    EXPECT_THAT(found, testing::ElementsAre(truss.Label.Get()));
}

TEST_F(Trusses, AbsurdDimensionsGiveAnEmptyModel) {
    const struct {
        int Code;
        // A pointer to a member lets each row spoil a different dimension. Some values are endless
        // or not a number, others merely make no sense for the type, such as a full two turns for
        // 309 or no angle for 408. Code 101 gives no triangles even with an ordinary length.
        DocumentProperty<float> Truss::*Property;
        float Value;
    } cases[] = {{400, &Truss::CircleAngle, 1e9f}, {400, &Truss::SectionLength, 1e30f},
                 {300, &Truss::SectionWidth, NAN}, {301, &Truss::CornerEastLength, INFINITY},
                 {408, &Truss::CircleAngle, 0},    {309, &Truss::CircleAngle, 720},
                 {101, &Truss::SectionLength, 2}};
    for (const auto& [code, property, value] : cases) {
        auto truss = Make(code);
        (*truss.*property).Store(value);
        EXPECT_EQ(ModelOf(std::move(truss)).GetTriangleCount(), 0u) << code << " with " << value;
    }
}

TEST_F(Trusses, OldStreamsSpreadOneLengthOverTheArms) {
    constexpr FileVersion Version = 240000010;
    // The size of the truss's own fields at the end of this version's stream, 283 bytes. The
    // strings of a new truss are empty and take only their four-byte length, hence 4 * 4 for the
    // first four and a 4 for the later one; the last term is three matrices of 64 bytes.
    constexpr std::size_t OwnBytes = 16 + 12 + 4 * 4 + 4 + 1 + 4 + 4 + 7 * 4 + 4 + 2 + 3 * 64;
    std::vector<std::uint8_t> bytes = Tests::StreamOf(*Make(0), Version);
    // Cutting off the tail keeps what the base classes wrote, so the test can append truss fields
    // with values of its own choosing.
    bytes.resize(bytes.size() - OwnBytes);

    Buffer own;
    Core::IO::MemoryStreamWriter writer(own);
    // The values follow the order of the sizes summed above. The colour is one integer whose low
    // byte comes first in the stream, so 0x04030201 reads as (1, 2, 3, 4).
    writer.WriteFields(Uuid(), 1, 2, 3, String("Generic"), String("N"), String("P"), String("S"), 302, true, 9.0f,
                       0x04030201, 0.05f, 0.02f, 0.4f, 0.3f, 3.0f, 0.0f, 6.0f, String("A"), false, true, Matrix4f(),
                       Matrix4f(), Matrix4f());
    bytes.insert(bytes.end(), own.Bytes().begin(), own.Bytes().end());

    const auto truss = ReadTruss(bytes, Version);
    ASSERT_TRUE(truss);
    EXPECT_TRUE(truss->Editable && truss->ShowDimensions.Get());
    EXPECT_EQ(truss->Color.Get(), Color(1, 2, 3, 4));
    // The stored length of 3 m is split in half, 1.5 m for an arm. With the asymmetric flag set
    // the north arm of a 302 gains half the width of 0.4, which makes 1.7. A 302 has no south arm,
    // so that length stays 0.
    EXPECT_FLOAT_EQ(truss->CornerNorthLength.Get(), 1.7f);
    EXPECT_EQ(truss->CornerEastLength.Get(), 1.5f);
    EXPECT_EQ(truss->CornerWestLength.Get(), 1.5f);
    EXPECT_EQ(truss->CornerSouthLength.Get(), 0);
    EXPECT_EQ(truss->SectionLength.Get(), 0);
    // Writing at the old version has to join the arm lengths into the same 3 m and the same flag
    // again.
    EXPECT_EQ(Tests::StreamOf(*truss, Version), bytes);
    Tests::ExpectEveryCutFails<Selectable>(Tests::StreamOf(*truss), Tests::LatestVersion, &project);
}

TEST_F(Trusses, FromOldTreesOnlyGenericPiecesAreEditable) {
    // The make is compared letter by letter: another case or a trailing space already makes the
    // piece fixed.
    for (const auto& [make, editable] : {std::pair("Generic", true), {"generic", false}, {"Generic ", false}}) {
        auto truss = Make(400);
        truss->Make.Store(make);
        ProjectSerializationContext context(210000000);
        BlockTree parent("Parent");
        ASSERT_TRUE(truss->WriteBlockTree(context, parent));
        EXPECT_EQ(Tests::FromTree<Truss>(parent.Children().front(), 210000000, &project)->Editable, editable) << make;
    }
    const auto fresh = Make(400);
    EXPECT_TRUE(fresh->AffectsLight.Get());
    // A truss that was never added to a project has no model, and its label has to cope with that
    // by giving a zero offset.
    EXPECT_FALSE(fresh->Body->GetModel());
    EXPECT_EQ(fresh->Label->GetLabelOffset(nullptr), Vector3f());
}

TEST_F(Trusses, TheLastStreamsWithOneLengthAlsoHoldTheBracings) {
    constexpr FileVersion Version = 2019000009;
    auto corner = Make(302);
    corner->SectionWidth.Store(0.4f);
    // Half of the 3 m expected below, plus half the width of 0.4 for the long arm: 1.5 + 0.2 =
    // 1.7.
    corner->CornerNorthLength.Store(1.7f);
    corner->CornerEastLength.Store(1.5f);
    corner->CornerWestLength.Store(1.5f);
    const std::vector<std::uint8_t> bytes = Tests::StreamOf(*corner, Version);

    // The type, the asymmetric flag, four bracing values, the weight, the colour and one length of 3 m.
    const Tests::ByteVector middle = Tests::ByteBuilder()
                                         .I32(302)
                                         .U8(1)
                                         .Fill(16)
                                         .F32(0)
                                         .Hex("c8 c8 dc 00")
                                         .Floats({0.05f, 0.02f, 0.4f, 0.34f, 3.0f, 0.0f, 6.0f})
                                         .Bytes();
    // The block is searched for anywhere in the stream, so the test does not depend on the length
    // of the fields before it.
    EXPECT_NE(std::ranges::search(bytes, middle).begin(), bytes.end());

    const auto truss = ReadTruss(bytes, Version);
    ASSERT_TRUE(truss);
    EXPECT_FLOAT_EQ(truss->CornerNorthLength.Get(), 1.7f);
    EXPECT_EQ(truss->CornerEastLength.Get(), 1.5f);
    EXPECT_EQ(truss->CornerWestLength.Get(), 1.5f);
    EXPECT_EQ(truss->SectionLength.Get(), 0);
}

TEST_F(Trusses, TellOldFilesWhichCornersHaveALongArm) {
    const struct {
        int Code;
        float North, East, South, West, Down;
        float Length;
        // An arm counts as long when it exceeds the others by half the width, 0.34 / 2 = 0.17. For
        // 302 with 1.17, 1 and 1 the old file gets twice the short arm, 2, and the flag. Type 303
        // does not use the flag, so the same north arm gives 2 * 1.17 = 2.34.
        bool Asymmetric;
    } cases[] = {
        {302, 1.17f, 1, 0, 1, 0, 2, true}, {302, 1, 1, 0, 1, 0, 2, false},    {305, 1, 0, 1, 0, 1.17f, 2, true},
        {308, 1, 1.17f, 1, 0, 1, 2, true}, {308, 1, 1, 1, 0, 1, 2, false},    {405, 1.17f, 1, 0, 1, 1, 2, true},
        {405, 1, 1, 0, 1, 1.17f, 2, true}, {406, 1, 1, 1, 1, 1.17f, 2, true}, {303, 1.17f, 1, 1, 0.5f, 0, 2.34f, false},
        {501, 1, 1, 1, 1, 0, 2, false}};
    for (const auto& test : cases) {
        // Traces the row number rather than the code, since several rows share a code.
        SCOPED_TRACE(&test - cases);
        auto truss = Make(test.Code);
        truss->CornerNorthLength.Store(test.North);
        truss->CornerEastLength.Store(test.East);
        truss->CornerSouthLength.Store(test.South);
        truss->CornerWestLength.Store(test.West);
        truss->CornerDownLength.Store(test.Down);
        const std::vector<std::uint8_t> bytes = Tests::StreamOf(*truss, 240000010);
        // The flag directly follows the type code in the stream. Searching for both together keeps
        // a lone 0 or 1 elsewhere from matching.
        const Tests::ByteBuilder flag = Tests::ByteBuilder().I32(test.Code).U8(test.Asymmetric);
        const Tests::ByteBuilder length = Tests::ByteBuilder().Floats({0.05f, 0.02f, 0.34f, 0.34f, test.Length});
        EXPECT_NE(std::ranges::search(bytes, flag.Bytes()).begin(), bytes.end());
        EXPECT_NE(std::ranges::search(bytes, length.Bytes()).begin(), bytes.end());
    }
}

TEST_F(Trusses, KeepTheirCircleInEveryForm) {
    const auto curved = Make(400, 90);
    for (const FileVersion version : {220000019, 220000020, 2019000009, Tests::LatestVersion})
        EXPECT_FLOAT_EQ(ReadTruss(Tests::StreamOf(*curved, version), version)->CircleDiameter.Get(), 6) << version;

    ProjectSerializationContext context(210000000);
    BlockTree parent("Parent");
    ASSERT_TRUE(curved->WriteBlockTree(context, parent));
    const BlockTree& element = parent.Children().front();
    // The old tree holds the diameter of the centre line, 6 - 0.34 = 5.66. Reading adds the width
    // again, so the truss gets back its outer diameter of 6.
    EXPECT_FLOAT_EQ(*element.Find<float>(context, "CircleDiameter"), 5.66f);
    EXPECT_FLOAT_EQ(Tests::FromTree<Truss>(element, 210000000, &project)->CircleDiameter.Get(), 6);
}

TEST_F(Trusses, NameTheirTypeAndSize) {
    const struct {
        int Code;
        float Length, Angle, Diameter;
        // A null description means that the row does not check it. In the designation fractions
        // are dropped before the value is written in thousandths: 2.5 m becomes 00002000, 6.5
        // becomes 00006000 and 45.5 degrees becomes 00045000. Straight and folding pieces show a
        // length, 300 a diameter and an angle, and 408 the angle alone. Without a short name the
        // description falls back to the name, and the designation starts with a space.
        const char *ShortName, *Part, *Description, *Designation;
    } cases[] = {{100, 2.5f, 0, 6, "F34", "", "F34 Bar section, 2.5m", "F34 100 A 00002000"},
                 {300, 2, 90, 6.5f, "F34", "", nullptr, "F34 00300 C 00006000 00090000"},
                 {408, 2, 45.5f, 6, "F34", "", nullptr, "F34 00408 B 00045000"},
                 {350, 3, 30, 6, "F34", "", "F34 Folding section, 3m", "F34 350 A 00003000"},
                 {502, 0, 0, 6, "F34", "P1", "F34  (P1)", "F34 502 A 00000000"},
                 {101, 2, 0, 6, "F34", "", "F34 ", "F34 101 A 00002000"},
                 {400, 2, 0, 6, "", "P1", "Piece", " 400 A 00002000"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Code);
        auto truss = Make(test.Code, test.Angle);
        truss->SectionLength.Store(test.Length);
        truss->CircleDiameter.Store(test.Diameter);
        truss->ShortName.Store(test.ShortName);
        truss->Part.Store(test.Part);
        truss->Name.Store("Piece");
        if (test.Description) {
            EXPECT_EQ(truss->GetDescription(), test.Description);
        }
        EXPECT_EQ(truss->GetDimensionText(), test.Designation);
    }
}

TEST_F(Trusses, PlaceTheirCornerPointsInSectionsThatAreNotSquare) {
    // With W 0.34, H 0.29 and T 0.05 the down arm's points of kind 12 lie 0.05 further in than those of kind 2.
    auto truss = Make(305);
    // Only the height changes, so width and height differ by 0.05. The down arm's point is
    // expected half of that off the middle, at z = 0.025.
    truss->SectionHeight.Store(0.29f);
    for (auto* length : {&truss->CornerNorthLength, &truss->CornerSouthLength, &truss->CornerDownLength})
        length->Store(0.5f);
    const BodyModel& model = ModelOf(std::move(truss));
    ASSERT_EQ(model.AssemblyPoints.size(), 3u);
    EXPECT_THAT(model.AssemblyPoints[0].Position, LiesAt(0, 0, -0.5f));
    EXPECT_THAT(model.AssemblyPoints[2].Position, LiesAt(0, -0.5f, 0.025f));

    for (const int flat : {506, 508, 510}) {
        const BodyModel& ladder = ModelOf(Make(flat));
        // These pieces lie in one plane, so no point may be further from it than half the tube
        // thickness of 0.05.
        EXPECT_TRUE(std::ranges::all_of(ladder.Positions, [](const Vector3f& at) { return std::abs(at.y) <= 0.025f; }))
            << flat;
    }
}

TEST_F(Trusses, ShowTheirLabelUnlessThePlotHidesTrussLabels) {
    // Each letter is one unit wide, so the layout needs no real font.
    struct SquareLetters final : TextMetrics {
        float GetTextWidth(const String& text) const override { return static_cast<float>(text.Length()); }
    } metrics;
    Truss& truss = Add(Make(100));
    // With the dimensions switched off a new truss has no text to show, and the layout reports
    // itself as not valid.
    EXPECT_FALSE(truss.Label->LayoutLabel({.Metrics = &metrics}, {}).Valid);

    truss.ShowDimensions.Set(true, WithoutUndo);
    EXPECT_EQ(truss.Label->GetText(), "2m");
    EXPECT_TRUE(truss.Label->LayoutLabel({.Metrics = &metrics}, {}).Valid);
    Plots::PlotStyle style(&project);
    // Hiding the annotations of ordinary objects leaves truss labels alone; only the style's own
    // switch for trusses removes them.
    style.ObjectAnnotations.Set(false, WithoutUndo);
    EXPECT_TRUE(truss.Label->LayoutLabel({.Style = &style, .Metrics = &metrics}, {}).Valid);
    style.TrussAnnotations.Set(false, WithoutUndo);
    EXPECT_FALSE(truss.Label->LayoutLabel({.Style = &style, .Metrics = &metrics}, {}).Valid);
}

TEST_F(Trusses, TakeTheLookButNotTheShapeOfAnotherInstance) {
    Truss& truss = Add(Make(400));
    const BodyModel* shape = truss.Body->GetModel();
    auto other = Make(100);
    other->SectionLength.Store(5);
    other->Annotation.Store("Front");
    other->ShowTrimHeight.Store(true);
    other->Transformation.Store(Matrix4f::Translation(0, 3, 0));
    // Position, annotation and display switches come over, while type and dimensions stay. The
    // pointer comparison below shows that the model was not even rebuilt.
    truss.CopyInstanceFrom(*other, false);
    EXPECT_EQ(truss.Transformation.Get(), Matrix4f::Translation(0, 3, 0));
    EXPECT_EQ(truss.Annotation.Get(), "Front");
    EXPECT_TRUE(truss.ShowTrimHeight.Get());
    EXPECT_EQ(truss.Type.Get(), TrussTypes::RectangularSection);
    EXPECT_EQ(truss.Body->GetModel(), shape);

    const auto stand = Static::Create(&project);
    stand->Transformation.Store(Matrix4f::Translation(1, 0, 0));
    // A static can be the source too. Its position is taken, and the annotation from the earlier
    // copy remains.
    truss.CopyInstanceFrom(*stand, false);
    EXPECT_EQ(truss.Transformation.Get(), Matrix4f::Translation(1, 0, 0));
    EXPECT_EQ(truss.Annotation.Get(), "Front");
}

TEST_F(Trusses, DescribeThemselves) {
    Truss& truss = Add(Make(400));
    truss.ShortName.Set("F34", WithoutUndo);
    truss.Part.Set("P1", WithoutUndo);
    truss.Unit.Set("U1", WithoutUndo);
    truss.ShowTrimHeight.Set(true, WithoutUndo);
    truss.Transformation.Set(Matrix4f::Translation(0, 6, 0), WithoutUndo);
    EXPECT_EQ(truss.GetDescription(), "F34 Rectangular section, 2m (P1)");
    EXPECT_EQ(truss.GetDimensionText(), "F34 400 A 00002000");
    // The height shown is that of the underside: the truss sits at 6 m and reaches half its
    // section height of 0.34 below that, 6 - 0.17 = 5.83.
    EXPECT_EQ(truss.Label->GetText(), "U1 @5.83m");

    truss.Annotation.Set("Front", WithoutUndo);
    truss.ShowType.Set(true, WithoutUndo);
    truss.CircleAngle.Set(90.5f, WithoutUndo);
    // The clone is never added to the project, yet its label must already give the full text:
    // unit, annotation and type separated by commas, then the height. The angle makes the piece a
    // curved one, so its designation changes from length to diameter and angle, with 90.5 cut to
    // 90.
    const auto clone = truss.Clone(&project);
    EXPECT_EQ(static_cast<Truss&>(*clone).Label->GetText(), "U1, Front, F34 P1 @5.83m");
    EXPECT_EQ(static_cast<Truss&>(*clone).GetDimensionText(), "F34 00400 C 00006000 00090000");
}

} // namespace
} // namespace Model::Base
