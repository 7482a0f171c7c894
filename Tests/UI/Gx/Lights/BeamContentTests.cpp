/*
 * Checks three independent calculations on small inputs: the mapping of a picture to keystoned
 * corners, the triangles built from laser points, and the division of fixtures into clusters.
 */
#include "Core/Types/Angles.h"
#include "UI/Gx/Lights/Beams/Keystone.h"
#include "UI/Gx/Lights/Beams/LaserGeometry.h"
#include "UI/Gx/Lights/Fill/FixtureClustering.h"

#include <gtest/gtest.h>

namespace UI::Gx {
namespace {

TEST(Keystone, LetterboxesAndNarrowsOneEdge) {
    // An aspect of 2 fills the width and halves the height, so y ends at 0.5.
    EXPECT_EQ(GetProjectedCorners(2, {1, 1}, {}), (PictureCorners{{{-1, -0.5f}, {-1, 0.5f}, {1, -0.5f}, {1, 0.5f}}}));
    const auto vertices = MapPicture(GetProjectedCorners(1, {1, 1}, {0, -0.5f}));
    EXPECT_FLOAT_EQ(vertices[3].Position.x, 0.5f);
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
    // Six vertices, or two triangles, for each of the 100 points.
    EXPECT_EQ(triangles.size(), 600u);
    EXPECT_EQ(geometry.BuildAperture(0.01f, 0.001f).size(), 1800u);
    // The radius of 1/4 in a unit square becomes 1/2 in a square of side 2, so the circumference
    // is pi.
    EXPECT_NEAR(geometry.GetLitPathLength(), Core::Types::Pi, 0.01f);
}

TEST(FixtureClustering, SharesTheClustersBetweenMovingAndFixedFixtures) {
    std::vector<FixtureAssignmentData> points;
    for (int index = 0; index < 120; ++index)
        points.push_back({Vector3f(index, 0, 0), index < 20});
    // The 100 fixed fixtures get clusters 0 to 13, and the 20 moving ones share 14 and 15.
    EXPECT_EQ(ClusterFixtures(points, 16).FixedCount, 14u);
    for (const FixtureAssignmentData& point : points)
        EXPECT_EQ(point.Cluster >= 14, point.IsMoving);
}

} // namespace
} // namespace UI::Gx
