/*
 * Checks the geometric types where their conventions are easy to get wrong: empty boxes, normals
 * under mirroring, the byte layout of stored polygons, the near planes of a frustum, and which
 * edges belong to a quad or a rectangle. The expected values fix those conventions, so a change to
 * one of them alters what callers get for points and sizes on a border.
 */
#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/Composite/Mesh.h"
#include "Core/Types/Composite/Quad.h"
#include "Core/Types/Composite/Rect2i.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/VectorMatchers.h"

namespace Core::Types::Composite {

using Tests::IsNear;

TEST(Box3f, AnEmptyBoxDoesNotHoldTheOrigin) {
    // A new box is empty rather than a point at the origin, and inflating, merging nothing or
    // transforming must leave it so.
    Box3f box;
    box.Inflate(1);
    box.Merge({});
    EXPECT_EQ(box.Transformed(Matrix4f::Translation(1, 1, 1)), Box3f());

    box.Add({1, 2, 3});
    box.Merge({});
    box.Merge({{2, 1, 3}, {4, 1, 5}});
    box.Inflate(0.5f);
    // The point and the second box span (1, 1, 3) to (4, 2, 5), which then grows by 0.5 on each
    // side.
    EXPECT_EQ(box, Box3f({0.5f, 0.5f, 2.5f}, {4.5f, 2.5f, 5.5f}));
}

TEST(Polygon3f, NormalsTurnWithTheTriangleOrComeFromItsFace) {
    const Polygon3f triangle = Polygon3f::Flat({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(triangle.Normals[2], Vector3f(0, 0, 1));
    // Points on one line span no face, so the normal is zero rather than NaN.
    EXPECT_EQ(Polygon3f::Flat({}, {1, 1, 1}, {2, 2, 2}).Normals[0], Vector3f());

    for (const bool recompute : {false, true}) {
        Polygon3f mirrored = triangle;
        // Scaling x by -2 mirrors the triangle and reverses its winding. A recomputed normal
        // therefore points to -z, while a transformed one keeps pointing to +z.
        mirrored.Transform(Matrix4f::Scaling(-2, 1, 3) * Matrix4f::Translation(5, 0, 0), recompute);
        EXPECT_EQ(mirrored.Vertices[1], Vector3f(3, 0, 0));
        EXPECT_THAT(mirrored.Normals[1], IsNear({0, 0, recompute ? -1.0f : 1.0f}));
    }
}

TEST(Mesh, LoadsWholeTrianglesWithTheirCornersFirst) {
    // A triangle takes 72 bytes: three corners, then three normals, of 12 bytes each. The second
    // starts at 72, with its normals at 72 + 36 = 108. The last 6 of the 150 bytes make no whole
    // triangle and are ignored.
    const auto data = Tests::ByteBuilder().Fill(72).Floats({1, 2, 3}).Fill(24).Floats({4, 5, 6}).Fill(30);
    StreamingContext context;
    Mesh mesh;
    ASSERT_TRUE(mesh.Polygons.Load(context, *BlockTree::CreateWithData("Polygons", nullptr, data)));
    ASSERT_EQ(mesh.Polygons.size(), 2u);
    EXPECT_EQ(mesh.Polygons[1].Vertices[0], Vector3f(1, 2, 3));
    EXPECT_EQ(mesh.Polygons[1].Normals[0], Vector3f(4, 5, 6));
}

TEST(Frustum, TheThreeKindsDifferInTheirNearPlane) {
    using enum PointLocations;
    struct Case {
        Vector3f Point;
        PointLocations Symmetric, FromZero, Open;
    };
    const Case cases[] = {
        {{0, 0, 1}, Inside, Inside, Inside},         {{0, 0, -1}, Inside, Outside, Inside},
        {{0, 0, -9}, Outside, Outside, Inside},      {{2, 0, 1}, Boundary, Boundary, Boundary},
        {{2, -2.01f, 1}, Outside, Outside, Outside}, {{0, 0, 2.01f}, Outside, Outside, Outside},
    };
    // Halving the coordinates makes the clip range of -1 to 1 reach from -2 to 2. The near plane
    // is then at z = -2, at z = 0 or absent, which is why z = -1 and z = -9 tell the three kinds
    // apart. Being outside one plane outweighs lying on another, as (2, -2.01, 1) shows.
    const Matrix4f cube = Matrix4f::Scaling(0.5f, 0.5f, 0.5f);
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.Point));
        EXPECT_EQ(ClassifyPointAgainstPlanes(cube.GetFrustumPlanes(), test.Point, 0.001f), test.Symmetric);
        EXPECT_EQ(ClassifyPointAgainstPlanes(cube.GetClipPlanes(), test.Point, 0.001f), test.FromZero);
        EXPECT_EQ(ClassifyPointAgainstPlanes(cube.GetFrustumPlanesWithoutNearPlane(), test.Point, 0.001f), test.Open);
    }
    // Normals point inwards and have unit length: x + 2 is positive inside the left plane.
    EXPECT_EQ(cube.GetFrustumPlanes()[0], (Plane{{1, 0, 0}, 2}));
    EXPECT_EQ(PlaneFromPoints({0, 0, 2}, {3, 0, 2}, {0, 3, 2}), (Plane{{0, 0, 1}, -2}));
}

TEST(Quad, HoldsItsUpperAndRightEdgesOnly) {
    const Quad square{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // Squares laid side by side thus do not both claim a point on the edge they share.
    for (const Vector2f point : {Vector2f(0.5f, 0.5f), {0.5f, 1}, {1, 0.5f}})
        EXPECT_TRUE(PointInQuad(point, square)) << point.x << ", " << point.y;
    for (const Vector2f point : {Vector2f(1.5f, 0.5f), {0.5f, 0}, {0, 0.5f}})
        EXPECT_FALSE(PointInQuad(point, square)) << point.x << ", " << point.y;
}

TEST(Rect2i, IncludesItsLastRowAndColumn) {
    // Both corners belong to the rectangle, so the width is 9 - 0 + 1 = 10.
    EXPECT_EQ(Rect2i(0, 0, 9, 4).GetSize(), Vector2i(10, 5));
    EXPECT_EQ(Rect2i(0, 0, 9, 4, false).GetSize(), Vector2i(0, 0));
}

} // namespace Core::Types::Composite
