/*
 * Builds a loudspeaker cabinet from four dimensions, as one mesh for the front face and one for
 * the other five faces. BuildPart lays out the four corners of the footprint at half height and
 * shifts them up or down for each face, so the two meshes share their edges exactly.
 */
#include "Model/Wizards/Scenery/Speaker.h"

#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

namespace Model::Wizards {

void Speaker::ListFields(WizardFields& fields) {
    fields.Add("FrontWidth", FrontWidth);
    fields.Add("BackWidth", BackWidth);
    fields.Add("Height", Height);
    fields.Add("Depth", Depth);
    fields.AddColoredMaterial("CabinetColor", *Cabinet, WizardFields::ColorOrders::RedFirst);
    fields.AddColoredMaterial("FrontColor", *Front, WizardFields::ColorOrders::RedFirst);
}

std::uint32_t Speaker::GetParameterHash(const WizardPart& part) const {
    constexpr std::uint32_t Seed = 0x9B56609A;
    return HashAll(Seed, BackWidth, FrontWidth, Height, Depth, part.GetPartId());
}

void Speaker::BuildPart(BodyModelBuilder& builder, const WizardPart& part) const {
    // The right corners mirror the left ones, which keeps the cabinet symmetrical about x = 0.
    const Vector3f backLeft(-BackWidth.Get() / 2, 0, -Depth.Get() / 2), backRight(-backLeft.x, 0, backLeft.z);
    const Vector3f frontLeft(-FrontWidth.Get() / 2, 0, Depth.Get() / 2), frontRight(-frontLeft.x, 0, frontLeft.z);
    const Vector3f up(0, Height.Get() / 2, 0);
    if (part.GetPartId() == FrontId)
        return AddViewedQuad(builder, {frontLeft + up, frontRight + up, frontRight - up, frontLeft - up}, FromFront);

    AddViewedQuad(builder, {backLeft + up, backRight + up, frontRight + up, frontLeft + up}, FromAbove);
    AddViewedQuad(builder, {frontLeft - up, frontRight - up, backRight - up, backLeft - up}, FromBelow);
    AddViewedQuad(builder, {backLeft - up, backRight - up, backRight + up, backLeft + up}, FromBack);

    // Measured along the slanted side, not along z, so that the texture keeps its scale. With the
    // defaults the side is about 0.767 long for a depth of 0.76.
    const float half = Distance(frontLeft, backLeft) / 2;
    const std::array<Vector2f, 4> side = {{{-half, up.y}, {half, up.y}, {half, -up.y}, {-half, -up.y}}};
    // Both sides list their corners clockwise from the top left as seen from outside, which is why
    // one set of texture coordinates fits them both.
    builder.AddQuad({backLeft + up, frontLeft + up, frontLeft - up, backLeft - up}, side);
    builder.AddQuad({frontRight + up, backRight + up, backRight - up, frontRight - up}, side);
}

} // namespace Model::Wizards
