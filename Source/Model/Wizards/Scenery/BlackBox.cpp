/*
 * Builds a room out of five single quads, one for the floor part and four for the walls part.
 * ListFields names the stored values, GetParameterHash sums up what shapes a part, and BuildPart
 * makes its mesh from the same dimensions.
 */
#include "Model/Wizards/Scenery/BlackBox.h"

#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

namespace Model::Wizards {

void BlackBox::ListFields(WizardFields& fields) {
    fields.Add("Width", Width);
    fields.Add("Height", Height);
    fields.Add("Depth", Depth);
    fields.AddColoredMaterial("FloorColor", *Floor, WizardFields::ColorOrders::BlueFirst);
    fields.AddColoredMaterial("WallColor", *Walls, WizardFields::ColorOrders::BlueFirst);
}

// The part's id keeps floor and walls apart, which share all dimensions. A value that BuildPart
// newly depends on belongs in here too.
std::uint32_t BlackBox::GetParameterHash(const WizardPart& part) const {
    constexpr std::uint32_t Seed = 0xE9A34F89;
    return HashAll(Seed, Width, Height, Depth, part.GetPartId());
}

// The room is centred in x and z but stands on y = 0: by default it spans -7.5 to 7.5 both ways
// and rises to 7.
void BlackBox::BuildPart(BodyModelBuilder& builder, const WizardPart& part) const {
    const float right = Width.Get() / 2, left = -right;
    const float front = Depth.Get() / 2, back = -front;
    const float top = Height.Get();
    if (part.GetPartId() == FloorId)
        return AddViewedQuad(builder, {{{right, 0, back}, {right, 0, front}, {left, 0, front}, {left, 0, back}}},
                             FromAbove);

    // The walls are seen from within the room.
    AddViewedQuad(builder, {{{right, 0, front}, {left, 0, front}, {left, top, front}, {right, top, front}}}, FromBack);
    AddViewedQuad(builder, {{{right, 0, back}, {left, 0, back}, {left, top, back}, {right, top, back}}}, FromFront);
    AddViewedQuad(builder, {{{left, 0, back}, {left, 0, front}, {left, top, front}, {left, top, back}}}, FromRight);
    AddViewedQuad(builder, {{{right, 0, back}, {right, 0, front}, {right, top, front}, {right, top, back}}}, FromLeft);
}

} // namespace Model::Wizards
