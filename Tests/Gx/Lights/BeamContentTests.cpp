/*
 * Checks the geometry and clustering code behind beams and fill light with inputs small enough to
 * work out by hand. The laser tests set points on an image, build geometry from it and then count
 * or inspect the vertices.
 */
#include "Core/Types/Angles.h"
#include "Gx/Lights/Beams/Keystone.h"
#include "Gx/Lights/Beams/LaserGeometry.h"
#include "Gx/Lights/Fill/FixtureClustering.h"

#include <gtest/gtest.h>

namespace UI::Gx {
namespace {

TEST(Keystone, LetterboxesAndNarrowsOneEdge) {
    // A picture of aspect 2 in a square keeps the full width, -1 to 1, and takes half the height,
    // -0.5 to 0.5.
    EXPECT_EQ(GetProjectedCorners(2, {1, 1}, {}), (PictureCorners{{{-1, -0.5f}, {-1, 0.5f}, {1, -0.5f}, {1, 0.5f}}}));
    const auto vertices = MapPicture(GetProjectedCorners(1, {1, 1}, {0, -0.5f}));
    EXPECT_FLOAT_EQ(vertices[3].Position.x, 0.5f);
    // The upper edge is now half as long as the lower one, and w differs by the same factor of 2.
    EXPECT_FLOAT_EQ(vertices[0].Value.w / vertices[3].Value.w, 2);
}

TEST(LaserGeometry, ACircleGivesASheetAndABandForEachPoint) {
    using Communication::Base::LaserImage;
    std::vector<LaserImage::RawVertex> points;
    for (int index = 0; index < 100; ++index) {
        const float angle = index * Core::Types::TwoPi / 100;
        points.push_back({0.5f + std::cos(angle) / 4, 0.5f + std::sin(angle) / 4, 255});
    }
    const Ref<LaserImage> image = LaserImage::Create(points.size());
    image->SetPoints(points);

    const LaserGeometry geometry(*image);
    std::vector<LaserGeometry::Vertex> lines;
    std::vector<LaserGeometry::Vertex> triangles;
    geometry.Build({.Slope = 1, .Near = 1, .Far = 2}, lines, triangles);
    EXPECT_TRUE(lines.empty());
    // The circle closes, so 100 points give 100 quads of two triangles: 600 vertices.
    EXPECT_EQ(triangles.size(), 600u);
    EXPECT_EQ(geometry.BuildAperture(0.01f, 0.001f).size(), 1800u);
    // The radius is a quarter of the image, and the length counts the image as 2 wide: 2 * pi *
    // 0.5 = pi.
    EXPECT_NEAR(geometry.GetLitPathLength(), Core::Types::Pi, 0.01f);
}

TEST(LaserGeometry, AFadingScanIsBrightestWhereTheScannerIsNow) {
    using Communication::Base::LaserImage;
    // A second of scan at the default rate, every point a dot of its own.
    constexpr int count = 30000;
    std::vector<LaserImage::RawVertex> points(count, {0.5f, 0.5f, 255});
    const Ref<LaserImage> image = LaserImage::Create(points.size());
    image->SetPoints(points);
    const LaserGeometry geometry(*image);

    const auto brightness = [&](std::optional<std::uint32_t> time, int point) {
        std::vector<LaserGeometry::Vertex> lines;
        std::vector<LaserGeometry::Vertex> triangles;
        geometry.Build({.Slope = 1, .Near = 1, .Far = 2, .FadeTime = time}, lines, triangles);
        // Each dot takes two line vertices, so point n starts at 2n. Dividing by 0.1 makes full
        // brightness 1.
        return lines.at(2 * point).Color.x / 0.1f;
    };
    EXPECT_FLOAT_EQ(brightness(std::nullopt, 20000), 1);
    EXPECT_FLOAT_EQ(brightness(0, 0), 1);
    EXPECT_NEAR(brightness(0, 7500), 0.5f, 1e-3f);
    EXPECT_EQ(brightness(0, 15000), 0);
    EXPECT_EQ(brightness(0, count - 1), 0);
    // Half a second later the scanner is half way round, and the points before it have had time to fade.
    EXPECT_FLOAT_EQ(brightness(1500, 15000), 1);
    EXPECT_EQ(brightness(1500, 0), 0);
    EXPECT_NEAR(brightness(1500, 22500), 0.5f, 1e-3f);
}

TEST(FixtureClustering, SharesTheClustersBetweenMovingAndFixedFixtures) {
    std::vector<FixtureAssignmentData> points;
    for (int index = 0; index < 120; ++index)
        points.push_back({Vector3f(index, 0, 0), index < 20});
    // 100 of the 120 points are fixed: 16 * 100 / 120 = 13.3 comes out as 14 clusters, which
    // leaves the last two to the moving ones.
    EXPECT_EQ(ClusterFixtures(points, 16).FixedCount, 14u);
    for (const FixtureAssignmentData& point : points)
        EXPECT_EQ(point.Cluster >= 14, point.IsMoving);
}

} // namespace
} // namespace UI::Gx
