#include "Model/Base/Bodies/BodyModelBuilder.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <span>

namespace Model::Base {
namespace {

/// Points this close on every axis are the same point.
constexpr float WeldTolerance = 0.001f;

int CompareWelded(const Vector3f& a, const Vector3f& b) {
    return Vector3f::CompareFuzzy(a, b, WeldTolerance);
}

/// One corner of one triangle.
struct EdgeRefinePost {
    Vector3f Point;
    std::uint32_t Corner; ///< An index into the model's positions.
};

/// Posts in the order that inserting each by binary search gives.
///
/// The fuzzy order is not transitive, so a sort or a search tree could arrange near points differently, which would
/// change the hashes that files hold. The posts lie in chunks to keep inserting cheap.
class PostSequence {
public:
    void Insert(const EdgeRefinePost& post) {
        const auto [chunkIndex, offset] = FindPlace(post.Point);
        Chunk& chunk = m_chunks[chunkIndex];
        chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(offset), post);
        ++m_size;
        for (std::size_t node = chunkIndex + 1; node < m_sums.size(); node += LowestBit(node))
            ++m_sums[node];
        if (chunk.size() == ChunkCapacity)
            Split(chunkIndex);
    }

    std::vector<EdgeRefinePost> Flatten() const {
        std::vector<EdgeRefinePost> posts;
        posts.reserve(m_size);
        for (const Chunk& chunk : m_chunks)
            posts.insert(posts.end(), chunk.begin(), chunk.end());
        return posts;
    }

private:
    using Chunk = std::vector<EdgeRefinePost>;

    struct Place {
        std::size_t ChunkIndex;
        std::size_t Offset;
    };

    static constexpr std::size_t ChunkCapacity = 2048;

    static std::size_t LowestBit(std::size_t value) { return value & (~value + 1); }

    Place Locate(std::size_t index) const {
        std::size_t chunksBefore = 0;
        for (std::size_t step = std::bit_floor(m_chunks.size()); step != 0; step /= 2) {
            if (chunksBefore + step < m_sums.size() && m_sums[chunksBefore + step] <= index) {
                chunksBefore += step;
                index -= m_sums[chunksBefore];
            }
        }
        return {chunksBefore, index};
    }

    Place FindPlace(const Vector3f& point) const {
        if (m_size == 0)
            return {0, 0};

        // The later steps of a search stay within one chunk, and need not locate it again.
        std::size_t chunkIndex = 0;
        std::size_t chunkStart = 0;
        const auto comesAfter = [&](std::size_t index) {
            if (index < chunkStart || index - chunkStart >= m_chunks[chunkIndex].size()) {
                const Place place = Locate(index);
                chunkIndex = place.ChunkIndex;
                chunkStart = index - place.Offset;
            }
            return CompareWelded(point, m_chunks[chunkIndex][index - chunkStart].Point) > 0;
        };

        std::size_t low = 0;
        for (std::size_t high = m_size - 1; low < high;) {
            const std::size_t middle = (low + high) / 2;
            if (comesAfter(middle))
                low = middle + 1;
            else
                high = middle;
        }
        const std::size_t index = comesAfter(low) ? low + 1 : low;
        return {chunkIndex, index - chunkStart};
    }

    void Split(std::size_t chunkIndex) {
        Chunk& full = m_chunks[chunkIndex];
        Chunk upper(full.begin() + ChunkCapacity / 2, full.end());
        full.resize(ChunkCapacity / 2);
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunkIndex) + 1, std::move(upper));

        m_sums.assign(m_chunks.size() + 1, 0);
        for (std::size_t node = 1; node < m_sums.size(); ++node) {
            m_sums[node] += m_chunks[node - 1].size();
            if (const std::size_t parent = node + LowestBit(node); parent < m_sums.size())
                m_sums[parent] += m_sums[node];
        }
    }

    std::vector<Chunk> m_chunks{1};
    std::vector<std::size_t> m_sums{0, 0}; ///< The chunks' sizes as a Fenwick tree, which counts from 1.
    std::size_t m_size = 0;
};

std::vector<EdgeRefinePost> CollectPosts(const BodyModel& model) {
    PostSequence posts;
    for (std::uint32_t first = 0; first < model.Positions.size(); first += 3) {
        const std::span corners = std::span(model.Positions).subspan(first, 3);
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0])
            continue;
        for (std::uint32_t corner = 0; corner < 3; ++corner)
            posts.Insert({corners[corner], first + corner});
    }
    return posts.Flatten();
}

/// An edge as seen from a point where triangles meet.
struct Spoke {
    Vector3f FarEnd;
    Vector3f MeanNormal; ///< Of the edge's triangle.
    std::uint32_t Flag;  ///< An index into the model's edge flags.
};

/// The edge that leaves a corner, and the one that arrives at it.
std::array<Spoke, 2> SpokesOf(const BodyModel& model, std::uint32_t corner) {
    const std::uint32_t first = corner - corner % 3;
    const std::uint32_t next = first + (corner + 1) % 3;
    const std::uint32_t previous = first + (corner + 2) % 3;
    const Vector3f normal = (model.Normals[first] + model.Normals[first + 1] + model.Normals[first + 2]) / 3;
    return {{{model.Positions[next], normal, corner}, {model.Positions[previous], normal, previous}}};
}

bool AreParallelWithin(const Vector3f& a, const Vector3f& b, float maximumAngle) {
    const float angle = a.AngleTo(b);
    return maximumAngle >= angle || double{maximumAngle} >= std::abs(std::numbers::pi - double{angle});
}

/// `spokes` holds the two of each corner side by side.
void HideSharedSpokes(BodyModel& model, std::span<const Spoke> spokes, float maximumAngle) {
    for (std::size_t index = 0; index < spokes.size(); ++index) {
        const Spoke& spoke = spokes[index];
        const std::size_t nextCorner = index / 2 * 2 + 2;
        for (const Spoke& other : spokes.subspan(nextCorner))
            if (CompareWelded(spoke.FarEnd, other.FarEnd) == 0 &&
                AreParallelWithin(spoke.MeanNormal, other.MeanNormal, maximumAngle))
                model.EdgeFlags[spoke.Flag] = model.EdgeFlags[other.Flag] = 0;
    }
}

} // namespace

void BodyModelBuilder::EdgeRefine(BodyModel& model, float maximumAngle) {
    const std::vector<EdgeRefinePost> posts = CollectPosts(model);
    std::vector<Spoke> spokes;
    for (auto post = posts.begin(); post != posts.end();) {
        const Vector3f& hub = post->Point;
        spokes.clear();
        do {
            std::ranges::copy(SpokesOf(model, post->Corner), std::back_inserter(spokes));
            ++post;
        } while (post != posts.end() && CompareWelded(post->Point, hub) == 0);
        HideSharedSpokes(model, spokes, maximumAngle);
    }
}

} // namespace Model::Base
