/*
 * Builds a stage platform as two meshes: a thin plate on top, and the support, which is a frame
 * under the plate plus four round legs. BuildPart measures everything down from TotalHeight, so a
 * thicker deck reaches lower and doesn't raise the surface.
 */
#include "Model/Wizards/Scenery/StageDeck.h"

#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

namespace Model::Wizards {

void StageDeck::ListFields(WizardFields& fields) {
    fields.Add("DeckShape", Shape);
    fields.Add("DeckWidth", DeckWidth);
    fields.Add("DeckDepth", DeckDepth);
    fields.Add("DeckThickness", DeckThickness);
    fields.AddMaterial("DeckMaterial", *Plate, WizardFields::OldColor{"DeckColor", {127, 127, 127}});
    fields.AddColoredMaterial("SupportColor", *Support, WizardFields::ColorOrders::BlueFirst);
    fields.Add("TotalHeight", TotalHeight);
    fields.Add(WizardFields::NoKey, Weight).Since(FirstWithWizardWeight);
}

// Weight is left out because it has no influence on the geometry.
std::uint32_t StageDeck::GetParameterHash(const WizardPart& part) const {
    constexpr std::uint32_t Seed = 0x2BA946DE;
    return HashAll(Seed, Shape, DeckWidth, DeckDepth, DeckThickness, TotalHeight, part.GetPartId());
}

void StageDeck::BuildPart(BodyModelBuilder& builder, const WizardPart& part) const {
    constexpr float PlateThickness = 0.01f;
    constexpr float LegDiameter = 0.06f;
    constexpr float LegInset = 0.04f;
    if (Shape.Get() != DeckShape::Rectangular)
        return;

    const float width = DeckWidth.Get(), depth = DeckDepth.Get(), height = TotalHeight.Get();
    if (part.GetPartId() == PlateId)
        return AddBoxAt(builder, {0, height - PlateThickness / 2, 0}, {width, PlateThickness, depth});

    // With the defaults the plate fills y = 0.99 to 1 and the frame, 0.09 high, fills 0.9 to 0.99.
    const float underside = height - PlateThickness;
    const float frameHeight = DeckThickness.Get() - PlateThickness;
    AddBoxAt(builder, {0, underside - frameHeight / 2, 0}, {width, frameHeight, depth});

    // The inset goes to the leg's axis. With a radius of 0.03 the leg stays 0.01 inside the deck's
    // edge.
    const float x = width / 2 - LegInset;
    const float z = depth / 2 - LegInset;
    for (const Vector3f& foot : {Vector3f(-x, 0, z), {-x, 0, -z}, {x, 0, -z}, {x, 0, z}}) {
        // The legs run through the frame up to the plate, and the end left open is the one against
        // the plate.
        builder.AddCylinder({.Start = {foot.x, underside, foot.z},
                             .End = foot,
                             .StartDiameter = LegDiameter,
                             .EndDiameter = LegDiameter,
                             .OpenStart = true,
                             .Segments = 10,
                             .SideWalls = true});
    }
}

} // namespace Model::Wizards
