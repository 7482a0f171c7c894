#pragma once

#include "Core/Types/Composite/Vector3f.h"
#include "Core/Vocabulary.h"

#include <span>
#include <vector>

namespace UI::Gx {

struct FixtureAssignmentData {
    Vector3f Position;
    bool IsMoving = false;
    std::size_t Cluster = 0;
};

struct FixtureClustering {
    std::vector<Vector3f> Centers; ///< Those of fixed points come first.
    std::size_t FixedCount = 0;
};

/// Gives each point one of at most `maximum` clusters, by k-means. Moving and fixed points never share one, and equal
/// input gives equal clusters.
FixtureClustering ClusterFixtures(std::span<FixtureAssignmentData> points, std::size_t maximum);

} // namespace UI::Gx
