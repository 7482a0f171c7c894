/*
 * Walks the points of a laser frame as a closed loop and hands on the lit ones as dots or
 * segments. The same walk feeds three results: the sheets and lines of the rays, the flat image of
 * the beam, and the length of the lit path. A dark point draws nothing but is still where the next
 * segment starts.
 */
#include "Gx/Lights/Beams/LaserGeometry.h"

namespace UI::Gx {

/// Calls `function` with a point's index, where the scanner came from and went to, and the colour.
template <typename Function>
void LaserGeometry::ForEachLitPoint(Function function) const {
    const auto place = [](const Point& point) { return Vector2f(2 * point.x - 1, 2 * point.y - 1); };
    for (std::size_t index = 0; index < m_points.size(); ++index) {
        const Point& point = m_points[index];
        // The scan repeats, so the first point is reached from the last.
        const Vector2f from = place(index > 0 ? m_points[index - 1] : m_points.back());
        if (point.IsLit() && std::isfinite(Distance(from, place(point))))
            function(index, from, place(point), Vector3f(point.Red, point.Green, point.Blue) / 255);
    }
}

void LaserGeometry::Build(const Scan& scan, std::vector<Vertex>& lines, std::vector<Vertex>& triangles) const {
    constexpr float fadeMilliseconds = 500;
    constexpr float dotBrightness = 0.1f;

    const std::size_t count = m_points.size();
    const std::size_t frameTime = count * 1000 / m_rate;
    // Where the scan stands now: 300 points at 30000 a second take 10 ms, so a time of 1234 ms is
    // 4 ms into the frame, at point 120.
    const std::size_t start = frameTime > 0 ? scan.FadeTime.value_or(0) % frameTime * count / frameTime : 0;
    ForEachLitPoint([&](std::size_t index, Vector2f from, Vector2f to, Vector3f color) {
        // The point at start has age 0, and the one before it has gone all the way round: with a
        // start of 120, point 119 of 300 has age 9.97 ms.
        const float age = (index + count - start) % count * 1000.0f / m_rate;
        const auto& weights = m_points[index].Weights;
        color *= scan.FadeTime ? std::max(1 - age / fadeMilliseconds, 0.0f) : 1;
        color *= from == to ? dotBrightness : (weights[0] + weights[1]) / 510.0f;

        const auto at = [&](Vector2f place, float depth) {
            const Vector2f across = place * scan.Scale * (scan.Slope * depth);
            return Vertex{{across.x, across.y, -depth}, {color, 1}};
        };
        if (from == to)
            lines.insert(lines.end(), {at(to, scan.Near), at(to, scan.Far)});
        else
            triangles.insert(triangles.end(), {at(from, scan.Far), at(from, scan.Near), at(to, scan.Near),
                                               at(to, scan.Near), at(to, scan.Far), at(from, scan.Far)});
    });
}

std::vector<ApertureVertex> LaserGeometry::BuildAperture(float lineWidth, float pixelSize) const {
    std::vector<ApertureVertex> vertices;
    ForEachLitPoint([&](std::size_t index, Vector2f from, Vector2f to, const Vector3f& color) {
        const bool isDot = from == to;
        // A dot has no direction, so any will do. The overhang at both ends makes it a square as
        // wide as the line.
        const Vector2f along = isDot ? Vector2f(1, 0) : (to - from).Normalized();
        const Vector2f overhang = along * (isDot ? lineWidth / 2 : 0);
        const auto corner = [&](std::size_t end, float offset, float alpha) {
            const float weight = isDot ? 1 : m_points[index].Weights[end] / 255.0f;
            return ApertureVertex{(end ? to + overhang : from - overhang) + Vector2f(-along.y, along.x) * offset,
                                  {color * weight, alpha}};
        };
        const auto band = [&](float inner, float outer, float outerAlpha) {
            vertices.insert(vertices.end(),
                            {corner(0, inner, 1), corner(1, inner, 1), corner(0, outer, outerAlpha),
                             corner(0, outer, outerAlpha), corner(1, inner, 1), corner(1, outer, outerAlpha)});
        };
        // The edge fades over one pixel, centred on the line's border: a width of 0.01 and a pixel
        // of 0.002 give a core out to 0.004 and a fade that ends at 0.006.
        const float core = isDot ? lineWidth / 2 : (lineWidth - pixelSize) / 2;
        band(-core, core, 1);
        if (!isDot) {
            band(core, core + pixelSize, 0);
            band(-core, -core - pixelSize, 0);
        }
    });
    return vertices;
}

float LaserGeometry::GetLitPathLength() const {
    float length = 0;
    ForEachLitPoint([&](std::size_t, Vector2f from, Vector2f to, const Vector3f&) { length += Distance(from, to); });
    return length;
}

} // namespace UI::Gx
