/*
 * Builds a screen from a thin display box and a housing of four border bars with a back panel.
 * GetPictureSize turns diagonal and aspect ratio into width and height, on which the mesh, the
 * hash and the placing of the picture all rest.
 */
#include "Model/Wizards/Scenery/FlatScreen.h"

#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

namespace Model::Wizards {

void FlatScreen::ListFields(WizardFields& fields) {
    fields.Add("Thickness", Thickness);
    fields.Add("AspectRatio", Aspect);
    fields.Add("DisplaySize", DisplaySize);
    // The display's material is listed twice because its place differs: with a key it follows
    // DisplaySize, without one it comes last.
    fields.AddMaterial("DisplayImage", *Display).KeyedOnly();
    fields.Add("BorderWidth", BorderWidth);
    fields.AddFiller(0xFF646464);
    fields.Add(WizardFields::NoKey, Weight).Since(FirstWithWizardWeight);
    fields.AddMaterial(WizardFields::NoKey, *Display);
}

std::uint32_t FlatScreen::GetParameterHash(const WizardPart& part) const {
    constexpr std::uint32_t Seed = 2831372681;
    return HashAll(Seed, GetPictureSize().x, GetPictureSize().y, Thickness, BorderWidth, part.GetPartId());
}

void FlatScreen::BuildPart(BodyModelBuilder& builder, const WizardPart& part) const {
    constexpr float DisplayThickness = 0.005f;
    const auto [width, height] = GetPictureSize();
    if (part.GetPartId() != HousingId)
        return builder.AddBox({width, height, DisplayThickness});

    const float border = BorderWidth.Get();
    const float depth = Thickness.Get() / 2;
    // With the default thickness of 0.04, the bars reach from z = -0.01 to 0.01 and the back panel
    // from -0.03 to -0.01, so they touch without overlapping. The upper and lower bars include the
    // corners.
    for (const float side : {-1.0f, 1.0f})
        AddBoxAt(builder, {side * (border / 2 + width / 2), 0, 0}, {border, height, depth});
    for (const float side : {-1.0f, 1.0f})
        AddBoxAt(builder, {0, side * (border / 2 + height / 2), 0}, {2 * border + width, border, depth});
    AddBoxAt(builder, {0, 0, -depth}, {width + border, height + border, depth});
}

Vector2f FlatScreen::GetPictureSize() const {
    // The factors are the sides of a rectangle whose diagonal is about 1. For 4:3 the default
    // diagonal of 0.4826 gives 0.386 by 0.29.
    switch (Aspect.Get()) {
    case AspectRatio::SixteenByTen: return Vector2f(0.848f, 0.53f) * DisplaySize.Get();
    case AspectRatio::SixteenByNine: return Vector2f(0.872f, 0.49f) * DisplaySize.Get();
    default: return Vector2f(0.8f, 0.6f) * DisplaySize.Get();
    }
}

Matrix4f FlatScreen::GetMaterialMappingTransformation(const Base::Material& material) const {
    const auto [width, height] = GetPictureSize();
    return Wizard::GetMaterialMappingTransformation(material) * Matrix4f::Translation(-width / 2, -height / 2, 0);
}

} // namespace Model::Wizards
