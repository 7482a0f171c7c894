/*
 * Builds the mesh of a shell cut from an ellipsoid, as a grid of columns around y and rows down
 * from the top pole. BuildPart first limits the column count, then ShellBuilder reads the
 * parameters once and adds column after column. Each column adds its outer and inner quads row by
 * row, and the rims and end faces that close the gap between the two surfaces where the shell is
 * open.
 */
#include "Model/Wizards/Shapes/SphereHull.h"

#include "Core/Types/Angles.h"
#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

#include <cmath>

namespace Model::Wizards {
namespace {

constexpr float EquatorAngle = 90;
constexpr float BottomPoleAngle = 180;

/// A place on the shell is a turn about y and a descent from the top pole, both in degrees.
class ShellBuilder {
public:
    // The descent is cut off at the bottom pole and raised to at least one degree: an offset of
    // 120 with a HeightRotation of 90 gives a span of min(90, 60) = 60.
    ShellBuilder(BodyModelBuilder& builder, const SphereHull& hull, int columns)
        : m_builder(builder),
          m_radii(Vector3f(hull.Width.Get(), hull.Height.Get(), hull.Depth.Get()) * 0.5f),
          m_inset(hull.Thickness.Get() * 0.5f),
          m_rotation(hull.Rotation.Get()),
          m_top(hull.HeightRotationOffset.Get()),
          m_span(std::max(std::min(hull.HeightRotation.Get(), BottomPoleAngle - m_top), 1.0f)),
          m_columns(columns),
          m_rows(hull.HeightRotationSections.Get()) {}

    void Build() {
        Line start{0, 0};
        float width = Distance(Outer(m_rotation / m_columns, EquatorAngle), Outer(0, EquatorAngle));
        for (int column = 0; column < m_columns; ++column) {
            Line end{(column + 1) * m_rotation / m_columns, start.Texture - width};
            Line low = start, high = end;
            bool closesLow = column == 0, closesHigh = column == m_columns - 1;
            // A negative rotation walks backwards, so the angles and the end flags are swapped.
            // This keeps the low angle below the high one, and so the corner order and the facing
            // the same for either sign.
            if (m_rotation < 0) {
                std::swap(low.Angle, high.Angle);
                std::swap(closesLow, closesHigh);
            }
            // A full turn meets itself, so neither end gets a closing face.
            const bool isOpen = std::abs(m_rotation) != 360;
            AddColumn(low, high, isOpen && closesLow, isOpen && closesHigh);
            width = Distance(Outer(low.Angle, EquatorAngle), Outer(high.Angle, EquatorAngle));
            start = end;
        }
    }

private:
    /// A meridian or a parallel, with the texture coordinate along it.
    struct Line {
        float Angle;
        float Texture;
    };

    // At the equator, turn 0 gives (0, 0, 1) and turn 90 gives (-1, 0, 0); the minus sign makes
    // the turn go towards -x.
    static Vector3f Direction(float turn, float descent) {
        const float around = Core::Types::ToRadians(-turn);
        const float down = Core::Types::ToRadians(descent);
        return {std::sin(down) * std::sin(around), std::cos(down), std::sin(down) * std::cos(around)};
    }

    Vector3f Outer(float turn, float descent) const { return m_radii * Direction(turn, descent); }

    SmoothCorner OuterCorner(const Line& meridian, const Line& parallel) const {
        return {Outer(meridian.Angle, parallel.Angle),
                Direction(meridian.Angle, parallel.Angle),
                {meridian.Texture, parallel.Texture}};
    }

    // Moves the outer point towards the origin by half the thickness and keeps its normal and
    // texture coordinate. With radius 1 and Thickness 0.01 the factor is 0.995. A point at the
    // origin stays there, which avoids a division by zero.
    SmoothCorner InnerCorner(const Line& meridian, const Line& parallel) const {
        SmoothCorner corner = OuterCorner(meridian, parallel);
        if (const float radius = corner.Position.Length(); radius != 0)
            corner.Position *= (radius - m_inset) / radius;
        return corner;
    }

    void AddCutFace(const SmoothCorner& a, const SmoothCorner& b, const SmoothCorner& c, const SmoothCorner& d) {
        m_builder.AddQuad({a.Position, b.Position, c.Position, d.Position},
                          {a.TextureCoordinate, b.TextureCoordinate, c.TextureCoordinate, d.TextureCoordinate});
    }

    void AddRim(const Line& low, const Line& high, const Line& rim) {
        AddCutFace(OuterCorner(low, rim), InnerCorner(low, rim), InnerCorner(high, rim), OuterCorner(high, rim));
    }

    void AddColumn(const Line& low, const Line& high, bool closesLow, bool closesHigh) {
        Line above{m_top, 0};
        // At the pole itself the rim would shrink to a point, so only a shell that starts lower
        // gets one.
        if (m_top > 0)
            AddRim(low, high, above);

        float height = Distance(Outer(0, m_top + m_span / m_rows), Outer(0, m_top));
        for (int row = 0; row < m_rows; ++row) {
            const Line below{m_top + (row + 1) * m_span / m_rows, above.Texture - height};
            AddSmoothQuad(m_builder, {OuterCorner(high, above), OuterCorner(high, below), OuterCorner(low, below),
                                      OuterCorner(low, above)});
            AddSmoothQuad(m_builder, {InnerCorner(high, above), InnerCorner(high, below), InnerCorner(low, below),
                                      InnerCorner(low, above)});
            if (closesLow)
                AddCutFace(OuterCorner(low, above), InnerCorner(low, above), InnerCorner(low, below),
                           OuterCorner(low, below));
            if (closesHigh)
                AddCutFace(InnerCorner(high, above), OuterCorner(high, above), OuterCorner(high, below),
                           InnerCorner(high, below));
            height = Distance(Outer(0, above.Angle), Outer(0, below.Angle));
            above = below;
        }

        if (m_top + m_span < BottomPoleAngle)
            AddRim(low, high, {m_top + m_span, above.Texture});
    }

    BodyModelBuilder& m_builder;
    const Vector3f m_radii;
    const float m_inset;
    const float m_rotation;
    // Must stay declared before m_span, whose initialiser reads it.
    const float m_top;
    const float m_span;
    const int m_columns;
    const int m_rows;
};

} // namespace

void SphereHull::ListFields(WizardFields& fields) {
    fields.Add("Height", Height);
    fields.Add("Width", Width);
    fields.Add("Depth", Depth);
    fields.Add("Thickness", Thickness);
    fields.Add("Rotation", Rotation);
    fields.Add("HeightRotation", HeightRotation);
    fields.Add("HeightRotationOffset", HeightRotationOffset);
    fields.Add("RotationSections", RotationSections);
    fields.Add("HeightRotationSections", HeightRotationSections);
    fields.AddMainMaterial(*Part);
}

// Names every property that the build reads; one left out would let shells that differ in it share
// a body.
std::uint32_t SphereHull::GetParameterHash(const WizardPart&) const {
    constexpr std::uint32_t Seed = 0xA36521CA;
    return HashAll(Seed, Height, Width, Depth, Thickness, Rotation, HeightRotation, HeightRotationOffset,
                   RotationSections, HeightRotationSections);
}

void SphereHull::BuildPart(BodyModelBuilder& builder, const WizardPart&) const {
    const double rows = std::max(HeightRotationSections.Get(), 0);
    // Each row costs 4 triangles per column, the rims 4 more per column, and the end faces 4 per
    // row. The defaults of 15 and 15 give 15 * 64 + 60 = 1020. The sums are in double, so a huge
    // row count cannot overflow an int.
    ShellBuilder(builder, *this, LimitCount(RotationSections.Get(), 4 * rows + 4, 4 * rows)).Build();
}

} // namespace Model::Wizards
