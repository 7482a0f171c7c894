/*
 * Builds the left half of an arched wall in two stages that must fit together. AddOuterFaces makes
 * the flat faces that don't depend on the curve, including the band above the crown. AddCurve then
 * follows the arch from the foot to the crown and makes its underside along with the front and
 * back of the wall beside it, one horizontal strip for each segment.
 */
#include "Model/Wizards/Shapes/Arch.h"

#include "Core/Types/Angles.h"
#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

#include <cmath>

namespace Model::Wizards {

void Arch::ListFields(WizardFields& fields) {
    fields.Add("OpeningWidth", OpeningWidth);
    fields.Add("ExtraWidth", ExtraWidth);
    fields.Add("OpeningHeight", OpeningHeight);
    fields.Add("ExtraHeight", ExtraHeight);
    fields.Add("ArchAngle", ArchAngle);
    fields.Add("Depth", Depth);
    fields.AddMainMaterial(*Part);
}

std::uint32_t Arch::GetParameterHash(const WizardPart&) const {
    constexpr std::uint32_t Seed = 0x5B848D12;
    return HashAll(Seed, OpeningWidth, ExtraWidth, OpeningHeight, ExtraHeight, ArchAngle, Depth);
}

void Arch::BuildPart(BodyModelBuilder& builder, const WizardPart&) const {
    AddOuterFaces(builder);
    AddCurve(builder);
}

// With the defaults the wall is 3.5 wide and 5.5 high, and the band lies between y = 5 and 5.5.
// Front and back below the crown are left to AddCurve, as their inner border is the curve.
void Arch::AddOuterFaces(BodyModelBuilder& builder) const {
    const float opening = OpeningWidth.Get(), jamb = ExtraWidth.Get(), width = opening + jamb;
    const float crown = OpeningHeight.Get(), band = ExtraHeight.Get(), top = crown + band;
    const float depth = Depth.Get(), front = depth / 2, back = -front;

    // The top, the outer side, the foot, the side above the crown, and the front and the back of the band above it.
    builder.AddQuad({{{-width, top, front}, {-width, top, back}, {0, top, back}, {0, top, front}}},
                    {{{0, 0}, {0, depth}, {width, depth}, {width, 0}}});
    builder.AddQuad({{{-width, top, back}, {-width, top, front}, {-width, 0, front}, {-width, 0, back}}},
                    {{{0, top}, {depth, top}, {depth, 0}, {0, 0}}});
    builder.AddQuad({{{-width, 0, back}, {-width, 0, front}, {-opening, 0, front}, {-opening, 0, back}}},
                    {{{0, depth}, {0, 0}, {jamb, 0}, {jamb, depth}}});
    builder.AddQuad({{{0, crown, back}, {0, crown, front}, {0, top, front}, {0, top, back}}},
                    {{{depth, 0}, {0, 0}, {0, band}, {depth, band}}});
    builder.AddQuad({{{-width, crown, front}, {-width, top, front}, {0, top, front}, {0, crown, front}}},
                    {{{0, crown}, {0, top}, {width, top}, {width, crown}}});
    // The texture runs to negative values here, since the back is seen from the other side. The
    // strips in AddCurve use the same rule.
    builder.AddQuad({{{-width, top, back}, {-width, crown, back}, {0, crown, back}, {0, top, back}}},
                    {{{0, top}, {0, crown}, {-width, crown}, {-width, top}}});
}

void Arch::AddCurve(BodyModelBuilder& builder) const {
    constexpr float DegreesPerSegment = 9;
    // The added half rounds to the nearest count: 60 degrees give 7.17 and so 7 segments. The 6
    // matches the triangles of the three quads in a segment, the 12 those of the six quads in
    // AddOuterFaces.
    const int segments = LimitCount(ArchAngle.Get() / DegreesPerSegment + 0.5f, 6, 12);
    const double sweep = ArchAngle.Get() * std::numbers::pi / 180;
    // An angle of 0 makes both divisors 0. The factor 1 then avoids the division and leaves all
    // points at the foot.
    const auto reciprocal = [](double value) {
        return static_cast<float>(value) == 0 ? 1 : 1 / static_cast<float>(value);
    };
    const float opening = OpeningWidth.Get(), width = opening + ExtraWidth.Get(), depth = Depth.Get();
    const Vector3f toFront(0, 0, depth / 2);

    struct CurvePoint {
        Vector3f Position;
        Vector3f Normal;
        Vector3f OuterSide; ///< At the same height.
    };
    // Scales an arc of the given angle so that it begins at (-opening, 0) and ends at the crown,
    // whatever the angle. For 60 degrees and the default size, x is 3 * (1 - 0.5) * 2 - 3 = 0 at
    // the end and y is 5; halfway the point is about (-2.2, 2.89).
    const auto pointAt = [&](int segment) {
        const float angle = segment * static_cast<float>(sweep / segments);
        const float x = opening * (1 - std::cos(angle)) * reciprocal(1 - std::cos(sweep)) - opening;
        const float y = OpeningHeight.Get() * std::sin(angle) * reciprocal(std::sin(sweep));
        return CurvePoint{{x, y, 0}, {-std::cos(angle), std::sin(angle), 0}, {-width, y, 0}};
    };

    // The length covered along the curve so far, so that the texture isn't stretched where
    // segments differ in length.
    float run = 0;
    for (int segment = 0; segment < segments; ++segment) {
        const auto [low, lowNormal, lowSide] = pointAt(segment);
        const auto [high, highNormal, highSide] = pointAt(segment + 1);
        const float nextRun = run + Distance(low, high);
        AddSmoothQuad(builder, {{{high + toFront, highNormal, {0, nextRun}},
                                 {high - toFront, highNormal, {depth, nextRun}},
                                 {low - toFront, lowNormal, {depth, run}},
                                 {low + toFront, lowNormal, {0, run}}}});
        builder.AddQuad({high - toFront, highSide - toFront, lowSide - toFront, low - toFront},
                        {{{-width - high.x, high.y}, {0, high.y}, {0, low.y}, {-width - low.x, low.y}}});
        // The texture's x is the distance from the outer side and its y the height, as in the
        // band, so the pattern goes on across the line at the crown.
        builder.AddQuad({low + toFront, lowSide + toFront, highSide + toFront, high + toFront},
                        {{{low.x + width, low.y}, {0, low.y}, {0, high.y}, {high.x + width, high.y}}});
        run = nextRun;
    }
}

} // namespace Model::Wizards
