#include "Core/Types/Angles.h"
#include "Model/Base/Trusses/TrussGeometry.h"

#include <cmath>
#include <vector>

namespace Model::Base::TrussGeometry {
namespace {

/// One chord of an angle piece's first arm.
struct AngleChord {
    float Height; ///< -1 or 1.
    float Side;   ///< -1, 0 or 1.
    /// The second arm is the first one turned, so at the bend its chords meet those of the other side.
    std::size_t Opposite;
};

enum Arm { FirstArm, SecondArm };

/// A brace from a chord at an arm's end frame to a chord at the bend.
struct Diagonal {
    Arm FromArm;
    std::size_t FromChord;
    std::size_t ToChord;
};

struct AnglePlan {
    std::vector<AngleChord> Chords;
    std::vector<Diagonal> Diagonals;
};

AnglePlan GetAnglePlan(TrussTypes type) {
    switch (type) {
    case TrussTypes::TriangularAngle:
        return {{{1, -1, 1}, {1, 1, 0}, {-1, 0, 2}},
                {{FirstArm, 2, 0},
                 {SecondArm, 2, 0},
                 {FirstArm, 0, 1},
                 {SecondArm, 1, 1},
                 {FirstArm, 2, 1},
                 {SecondArm, 2, 1}}};
    case TrussTypes::RectangularAngle:
        return {{{1, -1, 1}, {1, 1, 0}, {-1, 1, 3}, {-1, -1, 2}},
                {{FirstArm, 3, 0},
                 {SecondArm, 2, 0},
                 {FirstArm, 0, 1},
                 {FirstArm, 3, 2},
                 {SecondArm, 1, 1},
                 {SecondArm, 2, 2}}};
    default: return {};
    }
}

class AngleBuilder {
public:
    AngleBuilder(BodyModelBuilder& builder, const TrussShape& shape)
        : m_builder(builder),
          m_shape(shape),
          m_plan(GetAnglePlan(shape.Type)),
          m_mitre((180 - shape.CircleAngle) / 2),
          m_mitreSlope(std::tan(m_mitre * Core::Types::Pi / 180)),
          m_bendOffset((shape.Width - shape.TubeDiameter) * m_mitreSlope / 2),
          m_armEnd(shape.Length - m_bendOffset - shape.TubeDiameter / 2 * m_mitreSlope),
          m_turn(Matrix4f::RotationY(-shape.CircleAngle * Core::Types::Pi / 180)) {}

    void Build() {
        // Arms that lie on each other have no mitre plane.
        if (m_plan.Chords.empty() || std::fmod(m_shape.CircleAngle, 360.0f) == 0)
            return;
        for (const Arm arm : {FirstArm, SecondArm})
            m_builder.AddAssemblyPoint(OnArm(arm, {m_armEnd, 0, 0}), OnArm(arm, {1, 0, 0}));
        for (const Arm arm : {FirstArm, SecondArm})
            AddChords(arm);
        AddBraces();
    }

private:
    Vector3f OnArm(Arm arm, const Vector3f& point) const { return arm == FirstArm ? point : point.Transformed(m_turn); }

    Vector3f OnChord(std::size_t chord, float x) const {
        return {x, m_plan.Chords[chord].Height * m_shape.ChordHeight(),
                m_plan.Chords[chord].Side * m_shape.ChordSide()};
    }

    Vector3f AtBend(std::size_t chord) const { return OnChord(chord, m_plan.Chords[chord].Side * m_bendOffset); }

    Vector3f AtEndFrame(Arm arm, std::size_t chord) const {
        return OnArm(arm, OnChord(chord, m_armEnd - m_shape.FrameSetBack()));
    }

    void AddChords(Arm arm) {
        for (std::size_t chord = 0; chord < m_plan.Chords.size(); ++chord) {
            const Vector3f start = OnArm(arm, OnChord(chord, m_armEnd));
            const Vector3f end = AtBend(arm == FirstArm ? chord : m_plan.Chords[chord].Opposite);
            m_builder.AddAssemblyLine(start, end);
            AddTube(m_builder, m_shape.TubeDiameter,
                    {.Start = start,
                     .End = end,
                     .OpenEnd = true,
                     .SoftEndRing = true,
                     .EndCutAngle = arm == FirstArm ? -m_mitre : m_mitre});
        }
    }

    void AddBraces() {
        const std::size_t count = m_plan.Chords.size();
        for (std::size_t chord = 0; chord < count; ++chord)
            AddBrace(m_builder, m_shape, AtBend(chord), AtBend((chord + 1) % count));
        for (const Diagonal& diagonal : m_plan.Diagonals)
            AddBrace(m_builder, m_shape, AtEndFrame(diagonal.FromArm, diagonal.FromChord), AtBend(diagonal.ToChord));
        for (std::size_t chord = 0; chord < count; ++chord) {
            for (const Arm arm : {FirstArm, SecondArm})
                AddBrace(m_builder, m_shape, AtEndFrame(arm, chord), AtEndFrame(arm, (chord + 1) % count));
        }
    }

    BodyModelBuilder& m_builder;
    const TrussShape& m_shape;
    const AnglePlan m_plan;
    const float m_mitre;      ///< Degrees.
    const float m_mitreSlope; ///< The mitre plane is x = slope * z.
    const float m_bendOffset; ///< The x at which the chords on the +z side meet that plane.
    const float m_armEnd;     ///< The x of the first arm's end.
    const Matrix4f m_turn;    ///< From the first arm to the second.
};

} // namespace

void AddAnglePiece(BodyModelBuilder& builder, const TrussShape& shape) {
    AngleBuilder(builder, shape).Build();
}

} // namespace Model::Base::TrussGeometry
