/*
 * Checks the geometry that the builder produces for boxes, quads, grids and cylinders, and the
 * edge refinement that hides sides between triangles lying flat against each other. Most
 * expectations are numbers worked out by hand: triangle counts, drawn sides, centres and a signed
 * volume that reveals the winding. The refinement is also compared with a slow reference
 * implementation on random triangles, where the outcome depends on the order of comparisons.
 */
#include "SampleModels.h"

#include <gmock/gmock.h>

#include <random>

namespace Model::Base {
namespace {

using Core::Types::Composite::Polygon3f;

// Writes the actual vector to the listener, so a failed match shows its coordinates.
MATCHER_P(IsCloseTo, expected, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return Distance(arg, expected) < 1e-5f;
}

Ref<BodyModel> CylinderModel(const BodyModelBuilder::Cylinder& cylinder) {
    BodyModelBuilder builder;
    builder.AddCylinder(cylinder);
    return builder.Finish();
}

/// Of a closed surface; negative when it is wound to face inwards.
float SignedVolume(const BodyModel& model) {
    float volume = 0;
    for (std::size_t index = 0; index < model.GetTriangleCount(); ++index) {
        const auto [a, b, c] = model.GetTriangle(index).Polygon.Vertices;
        volume += Dot(a, Cross(b, c)) / 6;
    }
    return volume;
}

TEST(BodyModelBuilder, BuildsABoxThatFacesInwards) {
    const Ref<BodyModel> box = BoxModel();
    EXPECT_EQ(box->GetTriangleCount(), 12u);
    // Twelve triangles have 36 sides; the diagonal of each of the six faces is hidden in both its
    // triangles, which leaves 24. A box edge therefore counts twice, once for each face that meets
    // there.
    EXPECT_EQ(DrawnEdges(*box), 24u);
    // Half the diagonal of 2 by 4 by 4: the root of 36 is 6, and half of it is 3.
    EXPECT_EQ(box->Radius, 3);
    EXPECT_FLOAT_EQ(SignedVolume(*box), -32);
    EXPECT_EQ(box->Normals[0], Vector3f(0, -1, 0));
    EXPECT_THAT(box->GetTriangle(0).TextureCoordinates,
                testing::ElementsAre(Vector2f(0, 4), Vector2f(2, 4), Vector2f(2, 0)));

    // A box without extent along one axis collapses to a single face of two triangles instead of
    // two faces back to back.
    for (const Vector3f& size : {Vector3f(0, 1, 2), {1, 0, 2}, {1, 2, 0}}) {
        const Ref<BodyModel> face = BoxModel(size);
        EXPECT_EQ(face->GetTriangleCount(), 2u);
        EXPECT_FLOAT_EQ(face->Radius, size.Length() / 2);
    }
}

TEST(BodyModelBuilder, KeepsWindingAndEdgesInAMirrorThatTheRuleOfSarrusSees) {
    const auto build = [](const Matrix4f& matrix) {
        BodyModelBuilder builder;
        builder.Transformation = matrix;
        builder.AddBodyModel(*BoxModel());
        return builder.Finish();
    };
    const Ref<BodyModel> mirrored = build(Matrix4f::Scaling(-1, 1, 1));
    // A reflection alone would turn the sign to +32; reversing the corner order of each triangle
    // turns it back.
    EXPECT_FLOAT_EQ(SignedVolume(*mirrored), -32);
    // Bit 0 belongs to the first side. The hidden diagonal was the third side (0b011) and becomes
    // the first once the corners run the other way.
    EXPECT_EQ(mirrored->GetTriangle(0).EdgeBits, 0b110);
    // Exchanging y and z is a reflection too, but here the corner order stays as it was, so the
    // sign changes.
    EXPECT_FLOAT_EQ(SignedVolume(*build(Matrix4f::FromAxes({1, 0, 0}, {0, 0, 1}, {0, 1, 0}))), 32);
}

TEST(BodyModelBuilder, DrawsTheChosenSidesOfAQuadAndEachGridLineOnce) {
    BodyModelBuilder quad;
    // Sides 5 is 0b101, which picks sides 0 and 2. Each triangle draws one of them as its first
    // side, and the diagonal stays hidden.
    quad.AddQuad({Vector3f(0, 0, 0), {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}, 5);
    EXPECT_THAT(quad.Finish()->EdgeFlags, testing::ElementsAre(1, 0, 0, 1, 0, 0));

    BodyModelBuilder builder;
    builder.AddGrid({}, {2, 0, 0}, {0, 0, 3}, 3, 2);
    const Ref<BodyModel> grid = builder.Finish();
    // Added after Finish, so it must not reach the model already handed out, which keeps its 12
    // triangles.
    builder.AddBox({1, 1, 1});
    EXPECT_EQ(grid->GetTriangleCount(), 12u);
    // Three by two cells have 3 * 3 + 2 * 4 = 17 line pieces. Inner pieces border two cells but
    // are drawn by one of them only.
    EXPECT_EQ(DrawnEdges(*grid), 17u);
    // A step of 1 along z shows that the first count, 3, divides the second side vector.
    EXPECT_EQ(grid->Positions[1], Vector3f(0, 0, 1));
}

TEST(BodyModelBuilder, PlacesACylinderInAnyDirection) {
    const Vector3f start(1, 2, 3);
    // Each axis has length 3, so one set of expectations serves all directions, including the two
    // along z and the slanted one.
    for (const Vector3f& axis : {Vector3f(0, 0, 3), {0, 0, -3}, {3, 0, 0}, {-1, 2, 2}}) {
        const Ref<BodyModel> tube = CylinderModel(
            {.Start = start, .End = start + axis, .StartDiameter = 2, .EndDiameter = 2, .Squash = 0.5f, .Segments = 4});
        // Two triangles for each of four wall strips, and four for each of the two caps.
        EXPECT_EQ(tube->GetTriangleCount(), 16u);
        EXPECT_THAT(tube->Center, IsCloseTo(start + axis / 2));
        // Four segments of radius 1 give a square with diagonal 2 and area 2. The squash halves
        // that to 1, and the length of 3 makes 3, negative because the surface faces inwards.
        EXPECT_NEAR(SignedVolume(*tube), -3, 1e-4);
        EXPECT_THAT(tube->Normals[0], IsCloseTo(start - tube->Positions[0]));
    }
}

TEST(BodyModelBuilder, MitresTurnsAndOpensCylinders) {
    const BodyModelBuilder::Cylinder plain{.End = {0, 0, 4}, .StartDiameter = 2, .EndDiameter = 4, .Segments = 4};

    auto mitred = plain;
    mitred.StartCutAngle = 45;
    mitred.EndCutAngle = -45;
    mitred.Rotation = 90;
    const BodyModel::Triangle side = CylinderModel(mitred)->GetTriangle(0);
    // The rotation brings the first corner to +y at radius 1, where the 45 degree cut moves it by
    // 1 along the axis. At the other end the radius is 2 and the cut is opposite, so z is 4 - 2 =
    // 2.
    EXPECT_THAT(side.Polygon.Vertices[0], IsCloseTo(Vector3f(0, 1, 1)));
    EXPECT_THAT(side.Polygon.Vertices[1], IsCloseTo(Vector3f(0, 2, 2)));
    // The normal follows the uncut cone, whose radius grows by 1 over a length of 4; the mitred
    // side would give a different slope.
    EXPECT_THAT(side.Polygon.Normals[0], IsCloseTo(Vector3f(0, -4, 1).Normalized()));
    EXPECT_FLOAT_EQ(side.TextureCoordinates[1].y, 2);
    EXPECT_FLOAT_EQ(side.TextureCoordinates[2].x, std::sqrt(2.0f));

    auto half = plain;
    half.SweepGap = 0.5f;
    half.SideWalls = half.OpenStart = half.OpenEnd = half.SoftStartRing = true;
    const Ref<BodyModel> trough = CylinderModel(half);
    // The four segments share the half turn, giving 8 wall triangles. The two flat side walls add
    // 4, and the open ends add none.
    EXPECT_EQ(trough->GetTriangleCount(), 8u + 4);
    EXPECT_EQ(DrawnEdges(*trough), 3u * 4 + 6);
    // The centre is that of the bounds: the wider end reaches from y = 0 to y = 2, and z runs from
    // 0 to 4.
    EXPECT_THAT(trough->Center, IsCloseTo(Vector3f(0, 1, 2)));

    const Ref<BodyModel> flat = CylinderModel({.StartDiameter = 1, .EndDiameter = 1, .Segments = 3});
    EXPECT_TRUE(std::ranges::all_of(flat->Normals, &Vector3f::IsFinite));
}

TEST(EdgeRefine, HidesTheDiagonalsOfABox) {
    const Ref<BodyModel> box = BoxModel();
    const Ref<BodyModel> copy = box->Clone(nullptr);
    // Starts with all 36 sides drawn, so the refinement has to find the diagonals by itself.
    std::ranges::fill(copy->EdgeFlags, 1);
    BodyModelBuilder builder(copy);
    builder.EdgeRefine();
    EXPECT_EQ(builder.Finish()->EdgeFlags, box->EdgeFlags);
}

TEST(EdgeRefine, DecidesByDistanceAndAngle) {
    // Each second triangle meets the one at x = 0. A gap of 0.0005 still joins the slanted side
    // and hides it in both triangles (6 - 2 = 4), while 0.0011 does not. A right angle keeps the
    // shared side. The same triangle turned over loses all six sides, so opposite normals count as
    // flat. A triangle without area hides nothing.
    const std::pair<Polygon3f, std::size_t> cases[] = {{Polygon3f::Flat({1.0005f, 0, 0}, {1, 1, 0}, {0, 1, 0}), 4},
                                                       {Polygon3f::Flat({1.0011f, 0, 0}, {1, 1, 0}, {0, 1, 0}), 6},
                                                       {Polygon3f::Flat({1, 0, 0}, {0, 0, 0}, {0, 0, 1}), 6},
                                                       {Polygon3f::Flat({0, 0, 0}, {0, 1, 0}, {1, 0, 0}), 0},
                                                       {Polygon3f::Flat({0, 0, 0}, {1, 0, 0}, {1, 0, 0}), 6}};
    for (const auto& test : cases) {
        BodyModelBuilder builder;
        builder.AddTriangle(TriangleAt(0));
        builder.AddTriangle({test.first, {}, BodyModel::AllEdges});
        builder.EdgeRefine();
        EXPECT_EQ(DrawnEdges(*builder.Finish()), test.second) << &test - cases;
    }
}

/// The flags that a plain sorted array gives for triangles with equal normals.
std::vector<std::uint8_t> RefinedByInsertion(const BodyModel& model) {
    // Nearly equal positions compare as 0, so the order is not transitive: a can equal b and b
    // equal c while a is still less than c. The result then depends on the order of insertion and
    // on which posts are probed.
    const auto compare = [&](std::size_t a, std::size_t b) {
        return Vector3f::CompareFuzzy(model.Positions[a], model.Positions[b], 0.001f);
    };
    // Starts with corner 0 already placed, so the model must not be empty and the search below has
    // at least one post to compare with.
    std::vector<std::size_t> posts{0};
    for (std::size_t corner = 1; corner < model.Positions.size(); ++corner) {
        std::size_t low = 0;
        for (std::size_t high = posts.size() - 1; low < high;) {
            if (const std::size_t middle = (low + high) / 2; compare(corner, posts[middle]) > 0)
                low = middle + 1;
            else
                high = middle;
        }
        // The search stops at the last post at the latest, and one more comparison decides between
        // before and behind it. An equal corner goes in front.
        posts.insert(posts.begin() + static_cast<std::ptrdiff_t>(low) + (compare(corner, posts[low]) > 0), corner);
    }

    std::vector<std::uint8_t> flags = model.EdgeFlags;
    // Steps around within a triangle: from corner 4, one step gives 5 and two steps wrap to 3.
    const auto turn = [](std::size_t corner, std::size_t by) { return corner / 3 * 3 + (corner + by) % 3; };
    for (std::size_t start = 0, next = 1; next < posts.size(); ++next) {
        // A run is measured against its first post, not against the previous one.
        if (compare(posts[next], posts[start]) != 0)
            start = next;
        // Two corners that coincide share a side if a neighbour of each coincides too. Step 1
        // means the side starting at the corner (offset 0), step 2 the side ending there, whose
        // flag sits at the previous corner (offset 2).
        for (std::size_t earlier = start; earlier < next; ++earlier)
            for (const auto& [a, b] : {std::pair(1u, 1u), {1, 2}, {2, 1}, {2, 2}})
                if (compare(turn(posts[earlier], a), turn(posts[next], b)) == 0)
                    flags[turn(posts[earlier], 2 * a - 2)] = flags[turn(posts[next], 2 * b - 2)] = 0;
    }
    return flags;
}

TEST(EdgeRefine, MatchesPlainInsertionWhereTheOrderIsNotTransitive) {
    std::mt19937 random(7);
    // Grid positions make many corners meet, and the offset of up to 0.0016 exceeds the tolerance
    // of 0.001, so corners in one cell may or may not count as equal.
    const auto near = [&](unsigned cells) {
        return static_cast<float>(random() % cells) + static_cast<float>(random() % 1600) * 1e-6f;
    };
    BodyModel model;
    for (int count = 0; count < 4000; ++count) {
        BodyModel::Triangle triangle = TriangleAt(0);
        for (Vector3f& corner : triangle.Polygon.Vertices)
            corner = {near(9), near(9), 0};
        model.AddTriangle(triangle);
    }
    // Has to be computed first, because the refinement changes the flags of the model in place.
    const std::vector<std::uint8_t> expected = RefinedByInsertion(model);
    BodyModelBuilder::EdgeRefine(model, 0.0017f);
    EXPECT_TRUE(model.EdgeFlags == expected);
    // Of 12000 sides a good number must be hidden and a good number drawn, otherwise the equality
    // above would prove little.
    EXPECT_THAT(DrawnEdges(model), testing::AllOf(testing::Gt(1000u), testing::Lt(11000u)));
}

} // namespace
} // namespace Model::Base
