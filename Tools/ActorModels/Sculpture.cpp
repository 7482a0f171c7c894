/*
 * Turns surface functions into shaded triangles. AddSurface samples a function on a grid, drops
 * collapsed triangles, turns the rest outward and then computes their normals, in that order
 * because normals follow the winding. AddLimb expresses a tube as such a function and hands it on.
 * Add and AddMirrored copy finished triangles, so shading stays within one surface and creases
 * remain between parts.
 */
#include "Sculpture.h"

#include <cmath>
#include <map>

namespace Tools {
namespace {

using WeldKey = std::array<long, 3>;

// Rounds to steps of 0.00001 units, so 0.080 becomes 8000. Close points can still fall into
// different steps, which is why surfaces should return equal points at a seam.
WeldKey WeldKeyOf(const Vector3f& point) {
    constexpr float StepsPerUnit = 1e5f;
    return {std::lround(point.x * StepsPerUnit), std::lround(point.y * StepsPerUnit),
            std::lround(point.z * StepsPerUnit)};
}

// The length is twice the triangle's area, so in sums larger triangles weigh more.
Vector3f AreaNormal(const Sculpture::Triangle& triangle) {
    const auto& [a, b, c] = triangle.Positions;
    return Cross(b - a, c - a);
}

// Adds up signed volumes as seen from the middle. A negative total means that the winding faces
// inward, and then the whole set is flipped, so the grid must be wound consistently. Swapping the
// first and last corner keeps the diagonal as the last edge.
void TurnOutward(std::span<Sculpture::Triangle> triangles) {
    Vector3f middle{0, 0, 0};
    for (const auto& triangle : triangles)
        middle += triangle.Positions[0] / static_cast<float>(triangles.size());

    float volume = 0;
    for (const auto& triangle : triangles)
        volume += Dot(AreaNormal(triangle), triangle.Positions[0] - middle);
    if (volume < 0)
        for (auto& triangle : triangles)
            std::swap(triangle.Positions[0], triangle.Positions[2]);
}

// Needs two passes: a corner's normal is known once all triangles that touch its point have been
// added.
void ShadeSmoothly(std::span<Sculpture::Triangle> triangles) {
    std::map<WeldKey, Vector3f> sums;
    for (const auto& triangle : triangles)
        for (const Vector3f& corner : triangle.Positions)
            sums[WeldKeyOf(corner)] += AreaNormal(triangle);
    for (auto& triangle : triangles)
        for (std::size_t corner = 0; corner < 3; ++corner)
            triangle.Normals[corner] = sums[WeldKeyOf(triangle.Positions[corner])].Normalized();
}

/// The rings with two more at each end that close the tube like a dome.
std::vector<Sculpture::Ring> WithRoundEnds(std::span<const Sculpture::Ring> rings) {
    const auto dome = [](const Sculpture::Ring& end, const Sculpture::Ring& inner, float height, float size) {
        const Vector3f outward = (end.Center - inner.Center).Normalized() * std::min(end.HalfWidth, end.HalfDepth);
        return Sculpture::Ring{end.Center + outward * height, end.HalfWidth * size, end.HalfDepth * size};
    };
    const auto& beforeLast = rings[rings.size() - 2];
    std::vector<Sculpture::Ring> result{dome(rings.front(), rings[1], 1, 0), dome(rings.front(), rings[1], 0.7f, 0.7f)};
    result.insert(result.end(), rings.begin(), rings.end());
    result.push_back(dome(rings.back(), beforeLast, 0.7f, 0.7f));
    result.push_back(dome(rings.back(), beforeLast, 1, 0));
    return result;
}

} // namespace

void Sculpture::AddSurface(int cellsAcross, int cellsAlong, const Surface& surface) {
    const auto point = [&](int across, int along) {
        return surface(static_cast<float>(across) / static_cast<float>(cellsAcross),
                       static_cast<float>(along) / static_cast<float>(cellsAlong));
    };
    std::vector<Triangle> triangles;
    const auto add = [&](const Vector3f& a, const Vector3f& b, const Vector3f& c) {
        // A cell at a pole has two corners in one place and would give a triangle without area. A
        // 24 by 16 grid closed at both poles keeps 720 of its 768 triangles.
        if (WeldKeyOf(a) != WeldKeyOf(b) && WeldKeyOf(b) != WeldKeyOf(c) && WeldKeyOf(c) != WeldKeyOf(a))
            triangles.push_back({{a, b, c}, {}});
    };
    for (int along = 0; along < cellsAlong; ++along) {
        for (int across = 0; across < cellsAcross; ++across) {
            add(point(across, along), point(across + 1, along), point(across + 1, along + 1));
            add(point(across + 1, along + 1), point(across, along + 1), point(across, along));
        }
    }
    TurnOutward(triangles);
    ShadeSmoothly(triangles);
    m_triangles.insert(m_triangles.end(), triangles.begin(), triangles.end());
}

void Sculpture::AddLimb(int sides, const Vector3f& side, std::span<const Ring> rings) {
    const std::vector<Ring> closed = WithRoundEnds(rings);
    const std::size_t last = closed.size() - 1;
    AddSurface(sides, static_cast<int>(last), [&](float around, float along) {
        // Recovers the ring number from the fraction; rounding guards against a value just below a
        // whole number.
        const auto index = static_cast<std::size_t>(std::lround(along * static_cast<float>(last)));
        // Averages the directions before and after the ring, so the tube bends evenly at a joint.
        // At the tips one difference is zero, and this relies on Normalized() keeping it zero.
        const Vector3f forward = (closed[std::min(index + 1, last)].Center - closed[index].Center).Normalized() +
                                 (closed[index].Center - closed[index > 0 ? index - 1 : 0].Center).Normalized();
        // `side` must not run parallel to the limb, but it need not be square to it: the two cross
        // products remove the part along the limb.
        const Vector3f depth = Cross(forward, side).Normalized();
        const Vector3f width = Cross(depth, forward).Normalized();
        const float angle = (around < 1 ? around : 0) * 2 * Pi;
        const Ring& ring = closed[index];
        return ring.Center + width * (ring.HalfWidth * std::cos(angle)) + depth * (ring.HalfDepth * std::sin(angle));
    });
}

// `other` must be a different sculpture, since a vector cannot insert a range of its own elements.
void Sculpture::Add(const Sculpture& other) {
    m_triangles.insert(m_triangles.end(), other.m_triangles.begin(), other.m_triangles.end());
}

void Sculpture::AddMirrored(const Sculpture& other) {
    const auto mirror = [](std::array<Vector3f, 3>& corners) {
        // Mirroring reverses the winding, and the swap restores it. Normals are swapped the same
        // way to stay with their corners.
        std::swap(corners[0], corners[2]);
        for (Vector3f& corner : corners)
            corner.x = -corner.x;
    };
    // Loops over a copy, because `other` may be this sculpture and appending would disturb the
    // loop.
    for (Triangle triangle : std::vector(other.m_triangles)) {
        mirror(triangle.Positions);
        mirror(triangle.Normals);
        m_triangles.push_back(triangle);
    }
}

} // namespace Tools
