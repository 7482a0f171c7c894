/*
 * Builds straight and curved sections. `GetCrossSection` turns the type into chords and the faces
 * between them, and `SectionBuilder` runs these along the piece as tubes, end frames and braces.
 * Positions are given as a distance along the centre line, which `GetChordPoint` maps to space, so
 * the code that places tubes is the same for straight and curved pieces. Segmentation has to come
 * first, since it replaces the length that the brace count and all positions depend on.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Trusses/TrussGeometry.h"

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace Model::Base::TrussGeometry {
namespace {

constexpr float DegreesPerSegment = 5;
// In metres, and compared with the arc length on a curved piece.
constexpr float ShortestWithEndFrames = 0.1f;

/// So many straight segments stand for the true arc.
constexpr int SmoothArcSegments = 3600;

/// No real piece has more segments or braces on a face; a damaged one could ask for any number.
constexpr float MostRepeats = 10000;

/// Where a chord lies in the section. `Side` is along z on a straight piece, and outwards on a curved one.
struct Chord {
    float Height = 0;
    float Side = 0;
};

/// The side of a section between two chords.
struct Face {
    Chord From;
    Chord To;
    BracingPatterns Pattern = BracingPatterns::Zigzag;
    // False keeps the face out of `AddEndFrame`; its bracing is still added.
    bool HasEndRungs = true;
};

// Chords without faces make a bare tube, as for `BarSection`: no frames and no braces.
struct CrossSection {
    std::vector<Chord> Chords;
    std::vector<Face> Faces;
};

// The face opposite the apex takes the top pattern and the two that meet at the apex the vertical
// one, however the triangle is turned. For `ApexInSection` the opposite face stands upright.
CrossSection Triangle(const TrussShape& shape, Chord apex, Chord first, Chord second) {
    return {{apex, first, second},
            {{apex, first, shape.VerticalBracings},
             {first, second, shape.TopBracings},
             {second, apex, shape.VerticalBracings}}};
}

/// Without chords for a type that is no section.
CrossSection GetCrossSection(const TrussShape& shape) {
    const float side = shape.ChordSide();
    const float top = shape.ChordHeight();
    const Chord left{0, -side}, topLeft{top, -side}, bottomLeft{-top, -side}, hingeLeft{top, -shape.HingeSide()};
    const Chord right{0, side}, topRight{top, side}, bottomRight{-top, side}, hingeRight{top, shape.HingeSide()};

    switch (shape.Type) {
    case TrussTypes::BarSection: return {{Chord{}}, {}};
    case TrussTypes::LadderSection: return {{left, right}, {{left, right}}};
    case TrussTypes::TriangularSection: return Triangle(shape, {-top, 0}, topLeft, topRight);
    case TrussTypes::ApexInSection: return Triangle(shape, left, bottomRight, topRight);
    case TrussTypes::ApexOutSection: return Triangle(shape, right, bottomLeft, topLeft);
    // No face joins the two hinge chords, so the top stays open between them. Their axes are 1.4
    // tube diameters apart, so the tubes do not touch.
    case TrussTypes::FoldingSection:
        return {{hingeLeft, hingeRight, bottomRight, bottomLeft},
                {{hingeRight, bottomRight},
                 {bottomLeft, hingeLeft},
                 {bottomRight, bottomLeft, BracingPatterns::Rungs, false}}};
    case TrussTypes::RectangularSection:
        return {{topLeft, topRight, bottomRight, bottomLeft},
                {{topLeft, topRight, shape.TopBracings},
                 {topRight, bottomRight, shape.VerticalBracings},
                 {bottomRight, bottomLeft, shape.BottomBracings},
                 {bottomLeft, topLeft, shape.VerticalBracings}}};
    default: return {};
    }
}

/// Where a brace starts and ends, as shares of its step along the piece.
struct BraceSpan {
    float Start;
    float End;
};

/// One period of the pattern.
std::span<const BraceSpan> GetBraceSpans(BracingPatterns pattern) {
    // Static, because the returned span only points at these values.
    static constexpr BraceSpan Forward{0, 1}, Rung{0.5f, 0.5f}, Backward{1, 0};
    // `AddBracing` swaps the chords on every odd brace, so a period must have an even length or be
    // 1. Here braces 2 and 3 meet at step 3 on the `To` chord, and brace 5 meets the next period's
    // first at step 6.
    static constexpr BraceSpan PairedWithRungs[] = {Forward, Rung, Backward, Backward, Rung, Forward};
    static constexpr BraceSpan WithRungs[] = {Forward, Rung, Backward, Rung};
    switch (pattern) {
    case BracingPatterns::Rungs: return {&Rung, 1};
    case BracingPatterns::PairedZigzagWithRungs: return PairedWithRungs;
    case BracingPatterns::ZigzagWithRungs: return WithRungs;
    default: return {&Forward, 1};
    }
}

// Keeps references to the builder and the shape, so it must not outlive either.
class SectionBuilder {
public:
    SectionBuilder(BodyModelBuilder& builder, const TrussShape& shape)
        : m_builder(builder),
          m_shape(shape),
          m_section(GetCrossSection(shape)),
          m_isCurved(shape.CircleAngle > 0 && shape.CentreLineDiameter > 0 && shape.Type != TrussTypes::FoldingSection),
          m_length(shape.Length) {}

    void Build() {
        // Both checks run before anything is added, so a refused piece leaves nothing behind in
        // the builder.
        if (m_section.Chords.empty() || !GetSegmentation() || !GetBraceSteps())
            return;
        AddEndAssemblyPoints();
        AddChords();
        // The vertex nearest the middle: with 19 segments, the start of segment 9. An arc of less
        // than 5 degrees has one segment and sets no centre.
        if (m_segments > 1)
            m_builder.SetAssemblyCenter(GetMeanChordPoint(GetSegmentStart(m_segments / 2)));
        if (m_length > ShortestWithEndFrames) {
            AddEndFrame(0, m_shape.FrameSetBack());
            AddEndFrame(m_length, m_length - m_shape.FrameSetBack());
        }
        for (const Face& face : m_section.Faces)
            AddBracing(face);
    }

private:
    /// False when there would be too many.
    bool GetSegmentation() {
        if (!m_isCurved)
            return true;
        // Adding 1 before truncating keeps each segment below 5 degrees: 90 degrees give 19
        // segments of about 4.74.
        const float segments = std::trunc(m_shape.CircleAngle / DegreesPerSegment + 1);
        // Has to precede the cast, as converting a float beyond the range of `int` is undefined.
        if (segments > MostRepeats)
            return false;
        m_segments = static_cast<int>(segments);
        // The arc length on the centre line: a diameter of 4 and 90 degrees give about 3.14.
        m_length = m_shape.CentreLineDiameter * Core::Types::Pi * m_shape.CircleAngle / 360;
        m_mitre = m_shape.CircleAngle / segments * 0.5f;
        // Zero, subnormal and infinite lengths are refused, since `GetChordPoint` divides by the
        // segment length.
        return std::isnormal(m_length);
    }

    /// False when there would be too many.
    bool GetBraceSteps() {
        // The clear gap between two chord tubes, plus what a brace at 45 degrees covers along a
        // chord. Width 0.29, tubes of 0.05 and braces of 0.02 give about 0.218.
        m_braceStep = std::numbers::sqrt2_v<float> * m_shape.BraceDiameter + m_shape.Width - 2 * m_shape.TubeDiameter;
        // The piece is still built, only without braces.
        if (m_section.Faces.empty() || m_braceStep <= 0)
            return true;
        const float bracedLength = m_length - GetUnbracedEnd() - GetUnbracedEnd();
        // A length of 2 with those sizes leaves 1.86 between the unbraced ends, room for 8 braces.
        // A piece shorter than its unbraced ends would give a negative count, hence the maximum.
        const float braces = std::max(std::trunc(bracedLength / m_braceStep), 0.0f);
        // Negated so that a NaN, which `std::max` passes on as its first argument, is refused too.
        if (!(braces <= MostRepeats))
            return false;
        m_braces = static_cast<int>(braces);
        // Spreads the remainder over the gaps between braces, here 0.114 over 7. A single brace
        // has no gap to divide by.
        m_braceGap = m_braces < 2 ? 0 : (bracedLength - braces * m_braceStep) / (braces - 1);
        return true;
    }

    // Half a brace diameter more than `FrameSetBack`, so bracing starts at the inner edge of the
    // end frame's tubes.
    float GetUnbracedEnd() const { return m_shape.BraceDiameter + m_shape.TubeDiameter; }
    float GetSegmentStart(int segment) const { return segment * m_length / m_segments; }

    /// The point on a chord's axis at `distance` along the piece, with an arc drawn as `segments` straight lines.
    Vector3f GetChordPoint(const Chord& chord, float distance, int segments) const {
        // A straight piece is centred on x = 0. A curved one has its circle's centre at the
        // origin, starts on the +x axis and turns towards +z.
        if (!m_isCurved)
            return {distance - m_length / 2, chord.Height, chord.Side};

        // `distance` counts along the centre line, so at equal distances all chords are at the
        // same angle, whatever their radius.
        const float radius = m_shape.CentreLineDiameter / 2 + chord.Side;
        const auto vertex = [&](float index) {
            const float angle = Core::Types::ToRadians(m_shape.CircleAngle * index / segments);
            return Vector3f(radius * std::cos(angle), chord.Height, radius * std::sin(angle));
        };
        // The nudge keeps a point on a vertex from falling into the segment before it by rounding.
        const float segmentLength = m_length / segments;
        const auto segment = static_cast<float>(std::trunc(double{distance} / segmentLength + 0.001));
        // At the very end `segment` equals `segments`, and the vertex beyond the arc gets a share
        // of about zero.
        return Lerp(vertex(segment), vertex(segment + 1), (distance - segment * segmentLength) / segmentLength);
    }

    // Uses the segments that are drawn, so braces and frames end on the chord tubes and not on the
    // true arc beside them.
    Vector3f GetChordPoint(const Chord& chord, float distance) const {
        return GetChordPoint(chord, distance, m_segments);
    }

    Vector3f GetSectionCenter(float distance) const { return GetChordPoint({}, distance, SmoothArcSegments); }

    // Differs from the section's centre where the chords are uneven: for `TriangularSection` it
    // lies a third of `ChordHeight` above it.
    Vector3f GetMeanChordPoint(float distance) const {
        Vector3f sum;
        for (const Chord& chord : m_section.Chords)
            sum += GetChordPoint(chord, distance);
        return sum / static_cast<float>(m_section.Chords.size());
    }

    void AddEndAssemblyPoints() {
        // Stepping back by this little approximates the tangent at the end of an arc. The
        // resulting direction points out of the piece and is only as long as the step, 0.001 for a
        // length of 3.6.
        const float inwards = m_length / SmoothArcSegments;
        const Vector3f start = GetSectionCenter(0);
        const Vector3f end = GetSectionCenter(m_length);
        m_builder.AddAssemblyPoint(start, start - GetSectionCenter(inwards));
        m_builder.AddAssemblyPoint(end, end - GetSectionCenter(m_length - inwards));
    }

    void AddChords() {
        for (int segment = 0; segment < m_segments; ++segment) {
            for (const Chord& chord : m_section.Chords) {
                const Vector3f start = GetChordPoint(chord, GetSegmentStart(segment));
                const Vector3f end = GetChordPoint(chord, GetSegmentStart(segment + 1));
                m_builder.AddAssemblyLine(start, end);
                AddMitredTube(m_shape.TubeDiameter, {.Start = start,
                                                     .End = end,
                                                     .SoftStartRing = segment > 0,
                                                     .SoftEndRing = segment < m_segments - 1});
            }
        }
    }

    /// The frame stands at `distance`, parallel to the face of the piece at `end`.
    void AddEndFrame(float end, float distance) {
        for (const Face& face : m_section.Faces) {
            if (!face.HasEndRungs)
                continue;
            const Vector3f start = GetChordPoint(face.From, distance);
            // Measured at the end face, because at `distance` a curved piece has already turned a
            // little.
            const Vector3f across = GetChordPoint(face.To, end) - GetChordPoint(face.From, end);
            AddMitredTube(m_shape.BraceDiameter, {.Start = start, .End = start + across, .SoftStartRing = true});
        }
    }

    // Mirrored cuts of half the angle between segments put each cut in a plane through the
    // circle's axis, so neighbouring segments meet flush and the piece's ends are radial. On a
    // straight piece the mitre is 0.
    void AddMitredTube(float diameter, BodyModelBuilder::Cylinder tube) {
        tube.StartCutAngle = -m_mitre;
        tube.EndCutAngle = m_mitre;
        AddTube(m_builder, diameter, tube);
    }

    void AddBracing(const Face& face) {
        const auto spans = GetBraceSpans(face.Pattern);
        for (int brace = 0; brace < m_braces; ++brace) {
            const auto pointOn = [&](const Chord& chord, float share) {
                // In the example above, the eighth brace ends at 0.07 + 7 * 0.0162 + 8 * 0.2183 =
                // 1.93, which is the unbraced end short of 2.
                return GetChordPoint(chord, GetUnbracedEnd() + brace * m_braceGap + (brace + share) * m_braceStep);
            };
            const BraceSpan span = spans[brace % spans.size()];
            // With the plain zigzag, brace 0 runs from `To` to `From` and brace 1 starts on `From`
            // where brace 0 ended, apart from the gap.
            const bool isEven = brace % 2 == 0;
            AddBrace(m_builder, m_shape, pointOn(isEven ? face.To : face.From, span.Start),
                     pointOn(isEven ? face.From : face.To, span.End));
        }
    }

    BodyModelBuilder& m_builder;
    const TrussShape& m_shape;
    const CrossSection m_section;
    const bool m_isCurved;
    float m_length; ///< Along the centre line.
    int m_segments = 1;
    float m_mitre = 0; ///< Half the angle between two segments.
    int m_braces = 0;  ///< On each face.
    float m_braceStep = 0;
    // Extra distance between neighbouring braces, 0 with fewer than two.
    float m_braceGap = 0;
};

} // namespace

// A type that is no section has no chords, so `Build` returns at once.
void AddSection(BodyModelBuilder& builder, const TrussShape& shape) {
    SectionBuilder(builder, shape).Build();
}

} // namespace Model::Base::TrussGeometry
