#pragma once

#include "Core/Types/Angles.h"
#include "Core/Types/Composite/Vector3f.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Tools {

using Core::Types::Pi;
using Core::Types::ToRadians;
using Core::Types::Composite::Vector3f;

/// The smooth curve through the rows of a table, which `position` walks from 0 to 1.
template <std::size_t Columns, std::size_t Rows>
std::array<float, Columns> Spline(const float (&rows)[Rows][Columns], float position) {
    const float place = std::clamp(position, 0.0f, 1.0f) * (Rows - 1);
    const std::size_t row = std::min(static_cast<std::size_t>(place), Rows - 2);
    const float t = place - static_cast<float>(row);

    std::array<float, Columns> result{};
    for (std::size_t column = 0; column < Columns; ++column) {
        const float from = rows[row][column];
        const float to = rows[row + 1][column];
        const float rise = to - from;
        const float slopeIn = row > 0 ? (to - rows[row - 1][column]) / 2 : rise;
        const float slopeOut = row + 2 < Rows ? (rows[row + 2][column] - from) / 2 : rise;
        result[column] =
            from + t * (slopeIn + t * (3 * rise - 2 * slopeIn - slopeOut + t * (slopeIn + slopeOut - 2 * rise)));
    }
    return result;
}

/// A set of smooth surfaces, cut into triangles.
class Sculpture {
public:
    struct Triangle {
        std::array<Vector3f, 3> Positions;
        std::array<Vector3f, 3> Normals;
    };

    /// A cross-section of a limb: an ellipse whose width lies along the limb's side direction.
    struct Ring {
        Vector3f Center;
        float HalfWidth;
        float HalfDepth;
    };

    /// Maps the unit square to a surface.
    using Surface = std::function<Vector3f(float across, float along)>;

    /// Adds a surface as a grid of cells. Seams and poles are shaded as one, and normals point away from its middle.
    void AddSurface(int cellsAcross, int cellsAlong, const Surface& surface);

    /// Adds a tube through the rings, with both ends rounded off.
    void AddLimb(int sides, const Vector3f& side, std::span<const Ring> rings);

    void Add(const Sculpture& other);

    /// Adds another sculpture, mirrored in x.
    void AddMirrored(const Sculpture& other);

    /// Each triangle's edge from its last corner to its first is the diagonal of a cell.
    const std::vector<Triangle>& Triangles() const { return m_triangles; }

private:
    std::vector<Triangle> m_triangles;
};

} // namespace Tools
