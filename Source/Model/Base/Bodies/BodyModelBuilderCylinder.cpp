/*
 * Cuts a straight or conical tube into flat caps and smoothly shaded sides. The constructor turns
 * the description into radii, slopes and angles; `Run` then steps round the section from seam to
 * seam and emits the sides, caps and walls of each segment. All of this happens in a local frame
 * along +z. `Place` carries points into the caller's space and `Turn` does the same for normals,
 * after which the builder applies its own transformation.
 */
#include "Model/Base/Bodies/BodyModelBuilder.h"

#include "Core/Types/Angles.h"

#include <cmath>

namespace Model::Base {
namespace {

using Core::Types::Pi;

/// Cuts a cylinder into triangles. It works in a frame where the tube runs from the origin along +z.
class CylinderTessellator {
public:
    CylinderTessellator(BodyModelBuilder& builder, const BodyModelBuilder::Cylinder& cylinder)
        : m_builder(builder),
          m_shape(cylinder),
          m_length(Distance(cylinder.End, cylinder.Start)),
          m_startRadius(cylinder.StartDiameter / 2),
          m_endRadius(cylinder.EndDiameter / 2),
          m_flattening(1 - cylinder.Squash),
          m_startSlope(std::tan(cylinder.StartCutAngle * Pi / 180)),
          m_endSlope(std::tan(cylinder.EndCutAngle * Pi / 180)),
          m_roll(cylinder.Rotation * Pi / 180) {
        // A tube without length keeps a cone angle of 0 instead of dividing by zero. Diameters 1
        // and 3 over a length of 1 give 45 degrees.
        if (m_length != 0)
            m_coneAngle = std::atan((cylinder.EndDiameter - cylinder.StartDiameter) * 0.5f / m_length);

        constexpr float ParallelTolerance = 1e-5f;
        const Vector3f direction = (cylinder.End - cylinder.Start).Normalized();
        const float angleToZ = direction.AngleTo({0, 0, 1});
        m_tilt = -angleToZ;
        // This axis is perpendicular to both +z and the tube, but shrinks to nothing when they are
        // parallel. The default y axis then serves, and half a turn about it takes +z to -z.
        if (angleToZ > ParallelTolerance && std::abs(Pi - angleToZ) > ParallelTolerance)
            m_tiltAxis = {direction.y, -direction.x, 0};
    }

    void Run() {
        // A gap of 0.25 with 6 segments gives steps of 45 degrees.
        const float step = (1 - m_shape.SweepGap) * 2 * Pi / static_cast<float>(m_shape.Segments);
        const bool hasWalls = m_shape.SweepGap != 0 && m_shape.SideWalls;
        Seam from = SeamAt(0);
        for (std::uint32_t segment = 0; segment < m_shape.Segments; ++segment) {
            Seam to = SeamAt(static_cast<float>(segment + 1) * step);
            to.Around = from.Around + Vector2f(to.Start.x - from.Start.x, to.Start.y - from.Start.y).Length();

            AddSide(from, to);
            if (!m_shape.OpenStart)
                AddCap({0, 0, 0}, from.Start, to.Start);
            // The seams are swapped against the start cap, so that both caps face into the tube.
            if (!m_shape.OpenEnd)
                AddCap({0, 0, m_length}, to.End, from.End);
            if (hasWalls && segment == 0)
                AddWall(from);
            if (hasWalls && segment + 1 == m_shape.Segments)
                AddWall(to);
            from = to;
        }
    }

private:
    /// The line along the tube between two segments.
    struct Seam {
        Vector3f Start;
        Vector3f End;
        Vector3f Normal;
        float Around = 0; ///< The distance from the first seam along the start ring.
    };

    Seam SeamAt(float angle) const {
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        const float inward = -std::cos(m_coneAngle);
        // A cut moves each point along z in proportion to its x: at radius 1 and 45 degrees, the
        // ring runs from z = 1 at angle 0 to z = -1 on the far side. The flattening scales y in
        // the positions but x in the normal, because the normals of an ellipse lean towards its
        // short axis.
        return {{m_startRadius * cosine, m_flattening * m_startRadius * sine, m_startRadius * cosine * m_startSlope},
                {m_endRadius * cosine, m_flattening * m_endRadius * sine, m_length + m_endRadius * cosine * m_endSlope},
                Vector3f(inward * m_flattening * cosine, inward * sine, std::sin(m_coneAngle)).Normalized()};
    }

    Vector3f Turn(Vector3f vector) const {
        // The roll must come before the tilt, while the tube's axis is still z.
        if (m_shape.Rotation != 0)
            vector = {vector.x * std::cos(m_roll) - vector.y * std::sin(m_roll),
                      vector.x * std::sin(m_roll) + vector.y * std::cos(m_roll), vector.z};
        if (m_tilt != 0)
            vector.RotateAroundAxis(m_tiltAxis, m_tilt, {0, 0, 0});
        return vector;
    }

    Vector3f Place(const Vector3f& point) const { return Turn(point) + m_shape.Start; }

    void AddSide(const Seam& from, const Seam& to) {
        const Vector3f fromEnd = Place(from.End);
        const Vector3f toStart = Place(to.Start);
        const Vector3f fromNormal = Turn(from.Normal);
        const Vector3f toNormal = Turn(to.Normal);
        const Vector2f fromEndTexture{from.Around, from.End.z};
        const Vector2f toStartTexture{to.Around, to.Start.z};
        // The two triangles share the edge from `from.End` to `to.Start`, which neither draws.
        // This one draws its seam and the start rim, 0b101, and the other the end rim and the next
        // seam, 0b011; a soft ring drops the rim's bit.
        m_builder.AddTriangle({{{Place(from.Start), fromEnd, toStart}, {fromNormal, fromNormal, toNormal}},
                               {Vector2f(from.Around, from.Start.z), fromEndTexture, toStartTexture},
                               static_cast<std::uint8_t>(m_shape.SoftStartRing ? 0b001 : 0b101)});
        m_builder.AddTriangle({{{fromEnd, Place(to.End), toStart}, {fromNormal, toNormal, toNormal}},
                               {fromEndTexture, Vector2f(to.Around, to.End.z), toStartTexture},
                               static_cast<std::uint8_t>(m_shape.SoftEndRing ? 0b010 : 0b011)});
    }

    void AddCap(const Vector3f& center, const Vector3f& first, const Vector3f& second) {
        const auto texture = [&](const Vector3f& point) {
            return Vector2f(point.x - m_startRadius, point.y - m_flattening * m_startRadius);
        };
        // No edges here: the spokes stay hidden, and the rim is left to `AddSide`.
        m_builder.AddFlatTriangle({Place(center), Place(first), Place(second)},
                                  {texture(center), texture(first), texture(second)}, 0);
    }

    void AddWall(const Seam& seam) {
        const auto addHalf = [&](const Vector3f& corner, std::uint8_t edgeBits) {
            const Vector3f farCorner{seam.End.x, seam.End.y, m_length};
            m_builder.AddFlatTriangle({Place({0, 0, 0}), Place(corner), Place(farCorner)},
                                      {Vector2f(0, 0), {corner.x, corner.z}, {farCorner.x, farCorner.z}}, edgeBits);
        };
        // The halves meet in a hidden diagonal from the axis at the start to the outer corner at
        // the end. This half draws the start side, the next one the axis and the end side; the
        // outer side is left to the seam.
        addHalf({seam.Start.x, seam.Start.y, 0}, 0b001);
        addHalf({0, 0, m_length}, 0b011);
    }

    BodyModelBuilder& m_builder;
    const BodyModelBuilder::Cylinder& m_shape;
    float m_length;
    float m_startRadius;
    float m_endRadius;
    // 1 for a round section; a squash of 0.25 gives 0.75.
    float m_flattening;
    float m_startSlope;
    float m_endSlope;
    float m_roll;
    float m_coneAngle = 0;
    float m_tilt = 0;
    Vector3f m_tiltAxis{0, 1, 0};
};

} // namespace

void BodyModelBuilder::AddCylinder(const Cylinder& cylinder) {
    // `Run` divides the sweep by this count.
    if (cylinder.Segments != 0)
        CylinderTessellator(*this, cylinder).Run();
}

} // namespace Model::Base
