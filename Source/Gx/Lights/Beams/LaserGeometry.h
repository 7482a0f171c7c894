#pragma once

#include "Communication/Base/LaserImage.h"
#include "Gx/Lights/Beams/ApertureVertex.h"

#include <optional>

namespace UI::Gx {

/// Turns one frame of a laser into what is drawn. A lit point is a dot where the scanner stood still, and otherwise the
/// end of a segment.
class LaserGeometry {
public:
    struct Vertex {
        Vector3f Position; ///< In the beam's view space.
        Vector4f Color;
    };

    static constexpr VertexLayout Layout{sizeof(Vertex),
                                         {{VertexLayout::Semantics::Position, VertexLayout::Formats::Float3, 0},
                                          {VertexLayout::Semantics::Color, VertexLayout::Formats::Float4, 12}}};

    struct Scan {
        Vector2f Scale{1, 1};
        float Slope = 0; ///< The tangent of half the scan angle.

        // From the apex to the lens and to the end of the rays.
        float Near = 0;
        float Far = 0;

        /// With a time in milliseconds, points fade with their place in the scan.
        std::optional<std::uint32_t> FadeTime;
    };

    explicit LaserGeometry(const Communication::Base::LaserImage& image)
        : m_points(image.GetPoints()), m_rate(image.GetScanRate()) {}

    /// Appends a line for each dot, and two triangles for the sheet of each segment.
    void Build(const Scan& scan, std::vector<Vertex>& lines, std::vector<Vertex>& triangles) const;

    /// The triangles that draw the frame into a beam's image. Both sizes are in units of half that image.
    std::vector<ApertureVertex> BuildAperture(float lineWidth, float pixelSize) const;

    /// In a field that is 2 wide.
    float GetLitPathLength() const;

private:
    using Point = Communication::Base::LaserImage::Point;

    template <typename Function>
    void ForEachLitPoint(Function function) const;

    std::vector<Point> m_points;
    std::uint32_t m_rate;
};

} // namespace UI::Gx
