/*
 * Divides points among clusters by k-means, with the centres in one array: first those for fixed
 * points, then those for moving ones. After a first deal, `ClusterFixtures` alternates between
 * giving each point the nearest centre of its own range and moving the centres to their means,
 * until no point changes or the passes run out. The result leaves both as the returned centres and
 * as `Cluster` in the caller's points.
 */
#include "Gx/Lights/Fill/FixtureClustering.h"

#include "Core/Types/RandomGenerator.h"

#include <utility>

namespace UI::Gx {
namespace {

constexpr int MostClusteringPasses = 128;

void MoveCentersToMeans(std::span<const FixtureAssignmentData> points, std::vector<Vector3f>& centers) {
    std::vector<int> counts(centers.size());
    std::ranges::fill(centers, Vector3f());
    for (const FixtureAssignmentData& point : points) {
        centers[point.Cluster] += point.Position;
        ++counts[point.Cluster];
    }
    // An empty cluster divides by 1 and so stays at the origin.
    for (std::size_t cluster = 0; cluster < centers.size(); ++cluster)
        centers[cluster] /= std::max(counts[cluster], 1);
}

} // namespace

FixtureClustering ClusterFixtures(std::span<FixtureAssignmentData> points, std::size_t maximum) {
    const std::size_t count = std::min(points.size(), maximum);
    const std::size_t moving = std::ranges::count_if(points, &FixtureAssignmentData::IsMoving);
    // Moving points get their share, rounded down but at least one: 3 of 10 points with 4 clusters
    // get 3 * 4 / 10 = 1, leaving 3 fixed. Without points nothing is divided.
    const std::size_t fixedCount = count - (moving > 0 ? std::max<std::size_t>(1, moving * count / points.size()) : 0);
    std::vector<Vector3f> centers(count);
    const auto choicesOf = [&](const FixtureAssignmentData& point) {
        return point.IsMoving ? std::span(centers).subspan(fixedCount) : std::span(centers).first(fixedCount);
    };

    const bool oneEach = count == points.size();
    // The constant seed makes equal input give equal clusters.
    Core::Types::RandomGenerator random(42);
    std::size_t dealt[2] = {};
    for (FixtureAssignmentData& point : points)
        point.Cluster = (point.IsMoving ? fixedCount : 0) +
                        (oneEach ? dealt[point.IsMoving]++ : random.Next() % choicesOf(point).size());
    MoveCentersToMeans(points, centers);

    // Points with a cluster each already sit on their centres.
    bool changed = !oneEach;
    for (int pass = 0; changed && pass < MostClusteringPasses; ++pass) {
        changed = false;
        for (FixtureAssignmentData& point : points) {
            const auto distance = [&](const Vector3f& center) { return (center - point.Position).LengthSquared(); };
            const std::span choices = choicesOf(point);
            // The address within `centers` gives an index over both ranges, not one within
            // `choices`.
            const std::size_t nearest = &*std::ranges::min_element(choices, {}, distance) - centers.data();
            changed |= std::exchange(point.Cluster, nearest) != nearest;
        }
        MoveCentersToMeans(points, centers);
    }
    return {std::move(centers), fixedCount};
}

} // namespace UI::Gx
