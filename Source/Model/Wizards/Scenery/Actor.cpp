/*
 * Connects an actor's settings to their stored names, to the hash of a part's shape and to the
 * figure that builds the part. Parts are built one at a time, each with an `ActorFigure` of its
 * own that reads this actor and fills the builder.
 */
#include "Model/Wizards/Scenery/Actor.h"

#include "Model/Wizards/Scenery/ActorFigure.h"
#include "Model/Wizards/WizardFields.h"

namespace Model::Wizards {

void Actor::ListFields(WizardFields& fields) {
    fields.Add("Height", Height);
    fields.Add("HairStyle", HairStyle);
    fields.Add("Moustache", Moustache);
    fields.Add("Beard", Beard);
    fields.Add("ArmsPose", ArmsPose);
    fields.Add("LegsPose", LegsPose);
    fields.Add("ShoeType", ShoeType);
    // Eyes and lips are not listed, so their colors are not among these fields.
    fields.AddColoredMaterial("HairColor", *Hair, WizardFields::ColorOrders::RedFirst, {31, 19, 16});
    fields.AddColoredMaterial("SkinColor", *Skin, WizardFields::ColorOrders::RedFirst, {255, 233, 202});
    fields.AddColoredMaterial("ShirtColor", *Shirt, WizardFields::ColorOrders::RedFirst, {255, 255, 255});
    fields.AddColoredMaterial("PantsColor", *Pants, WizardFields::ColorOrders::RedFirst, {32, 32, 32});
    fields.AddColoredMaterial("ShoeColor", *Shoes, WizardFields::ColorOrders::RedFirst, {40, 40, 40});
}

std::uint32_t Actor::GetParameterHash(const WizardPart& part) const {
    constexpr std::uint32_t Seed = 0x5E81C8ED;
    // Colors are left out, so a change of color keeps the hash. A new setting that alters the
    // shape must be added here, or the hash will not show its change. The part's id keeps parts
    // with equal settings apart.
    return HashAll(Seed, Kind, Height, HairStyle, Moustache, Beard, ArmsPose, LegsPose, ShoeType, part.GetPartId());
}

void Actor::BuildPart(BodyModelBuilder& builder, const WizardPart& part) const {
    ActorFigure figure(*this, builder);
    // An id that is none of these adds nothing to the builder.
    switch (part.GetPartId()) {
    case HairId: return figure.AddHair();
    case SkinId: return figure.AddSkin();
    case EyesId: return figure.AddEyes();
    case LipsId: return figure.AddLips();
    case ShirtId: return figure.AddShirt();
    case PantsId: return figure.AddPants();
    case ShoesId: return figure.AddShoes();
    }
}

} // namespace Model::Wizards
