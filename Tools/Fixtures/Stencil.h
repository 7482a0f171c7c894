#pragma once

#include "Core/Imaging/Image.h"
#include "Core/Types/Composite/Vector2f.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace Tools::Fixtures {

/// A round plate of radius 1, with y up, out of which openings are cut with smooth edges.
class Stencil {
public:
    using Point = Core::Types::Composite::Vector2f;

    static constexpr int Size = 512; ///< Pixels each way.

    /// Cuts out where `distance(point)`, the signed distance to an opening's edge, is negative. Only the points within
    /// `reach` of `center` are tried, and they are passed relative to it.
    template <typename Distance>
    void Cut(Point center, float reach, Distance distance) {
        const auto first = [&](float middle) {
            return std::max(0, static_cast<int>((middle - reach + 1) / Pitch) - 1);
        };
        const auto last = [&](float middle) {
            return std::min(Size - 1, static_cast<int>((middle + reach + 1) / Pitch) + 1);
        };
        for (int row = first(-center.y); row <= last(-center.y); ++row) {
            for (int column = first(center.x); column <= last(center.x); ++column) {
                const float open = ToCoverage(distance(Point(ToX(column) - center.x, ToY(row) - center.y)));
                float& coverage = m_coverage[row * Size + column];
                coverage = std::max(coverage, open);
            }
        }
    }

    template <typename Distance>
    void Cut(Distance distance) {
        Cut({}, 1, distance);
    }

    void CutCircle(Point center, float radius);

    /// The polygon is convex and runs counter-clockwise. `inset` moves its sides inwards.
    void CutPolygon(std::span<const Point> corners, float inset = 0);

    /// The holder hides the plate's rim.
    Core::Types::Ref<Core::Imaging::Image> ToImage(const Core::Types::Uuid& id) const;

private:
    static constexpr float Pitch = 2.0f / Size;

    static float ToX(int column) { return (static_cast<float>(column) + 0.5f) * Pitch - 1; }
    static float ToY(int row) { return -ToX(row); }
    static float ToCoverage(float distance) { return std::clamp(0.5f - distance / Pitch, 0.0f, 1.0f); }

    std::vector<float> m_coverage = std::vector<float>(Size * Size);
};

} // namespace Tools::Fixtures
