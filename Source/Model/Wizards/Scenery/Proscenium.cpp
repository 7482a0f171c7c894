/*
 * Builds a theatre stage as two meshes, the floor and the walls, from eight dimensions. BuildPart
 * makes one of them per call, chosen by the part id. Both take their corners from the same derived
 * coordinates, which is what makes the floor, the tunnel and the wall meet without gaps.
 */
#include "Model/Wizards/Scenery/Proscenium.h"

#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

namespace Model::Wizards {

void Proscenium::ListFields(WizardFields& fields) {
    fields.Add("StageWidth", StageWidth);
    fields.Add("StageDepth", StageDepth);
    fields.Add("StageHeight", StageHeight);
    fields.Add("ThrustWidth", ThrustWidth);
    fields.Add("ThrustDepth", ThrustDepth);
    fields.Add("ThrustHeight", ThrustHeight);
    fields.Add("ApronWidth", ApronWidth);
    fields.Add("ApronDepth", ApronDepth);
    fields.AddColoredMaterial("FloorColor", *Floor, WizardFields::ColorOrders::RedFirst);
    fields.AddColoredMaterial("WallColor", *Walls, WizardFields::ColorOrders::RedFirst);
}

// The part id keeps the hashes of the floor and the walls apart, since both take in the same eight
// dimensions. The materials stay out, as BuildPart doesn't read them.
std::uint32_t Proscenium::GetParameterHash(const WizardPart& part) const {
    constexpr std::uint32_t Seed = 0x00FD54C9;
    return HashAll(Seed, StageWidth, StageDepth, StageHeight, ThrustWidth, ThrustDepth, ThrustHeight, ApronWidth,
                   ApronDepth, part.GetPartId());
}

void Proscenium::BuildPart(BodyModelBuilder& builder, const WizardPart& part) const {
    // Half widths, since the stage is symmetrical about x = 0. With the defaults, stage is 10,
    // opening 8 and apron 6; wall lies at z = -2, back at -22 and front at 4.
    const float stage = StageWidth.Get() / 2, opening = ThrustWidth.Get() / 2, apron = ApronWidth.Get() / 2;
    const float wall = -ThrustDepth.Get(), back = wall - StageDepth.Get(), front = ApronDepth.Get();
    const float top = StageHeight.Get(), lintel = ThrustHeight.Get();

    if (part.GetPartId() == FloorId) {
        AddViewedQuad(builder, {{{-stage, 0, wall}, {-stage, 0, back}, {stage, 0, back}, {stage, 0, wall}}}, FromAbove);
        AddViewedQuad(builder, {{{-opening, 0, 0}, {-opening, 0, wall}, {opening, 0, wall}, {opening, 0, 0}}},
                      FromAbove);
        // The apron starts as wide as the opening and tapers to ApronWidth, by default from 16 to
        // 12.
        AddViewedQuad(builder, {{{-apron, 0, front}, {-opening, 0, 0}, {opening, 0, 0}, {apron, 0, front}}}, FromAbove);
        return;
    }
    for (const float side : {-1.0f, 1.0f}) {
        const float inner = side * opening, outer = side * stage;
        // The wall around the opening is three pieces that meet on slanted lines from the lintel's
        // ends to the top corners, by default from (8, 6) to (10, 8).
        AddViewedQuad(builder, {{{inner, 0, wall}, {outer, 0, wall}, {outer, top, wall}, {inner, lintel, wall}}},
                      FromFront);
    }
    AddViewedQuad(builder,
                  {{{-opening, lintel, wall}, {-stage, top, wall}, {stage, top, wall}, {opening, lintel, wall}}},
                  FromFront);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * opening;
        // The tunnel's sides are seen from inside it, so the left one faces right.
        AddViewedQuad(builder, {{{x, 0, wall}, {x, 0, 0}, {x, lintel, 0}, {x, lintel, wall}}},
                      side < 0 ? FromRight : FromLeft);
    }
    AddViewedQuad(builder,
                  {{{-opening, lintel, wall}, {-opening, lintel, 0}, {opening, lintel, 0}, {opening, lintel, wall}}},
                  FromBelow);
}

} // namespace Model::Wizards
