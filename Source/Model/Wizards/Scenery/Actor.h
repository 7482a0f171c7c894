/*
 * Declares a person as a wizard of seven parts, whose shape follows from seven settings. The parts
 * are registered with the base class while the members are initialized, and the settings are
 * properties with ids of their own. The private overrides then list the fields, hash the settings
 * and build a part on request.
 */
#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A person, who stands on y = 0 and faces +z.
class Actor final : public Wizard {
public:
    // A stored value that is none of these gives no hair, limbs that hang down, or no shoes.
    enum class HairStyles : std::int32_t { Bald, Short, Long };
    // The values follow from the order, from 0 for `Straight` to 8 for `Resting`, so a new pose
    // belongs at the end, where it leaves stored values their meaning.
    enum class ArmPoses : std::int32_t { Straight, Out, Balett, Forward, Walking, Singing, Holding, Climbing, Resting };
    // Numbered apart from the arms: `Walking` is 3 here and 4 there, so one can't be cast to the
    // other.
    enum class LegPoses : std::int32_t { Straight, Balett, Sitting, Walking, Climbing, Resting };
    enum class ShoeStyles : std::int32_t { Plain, HighHeel };

    static constexpr Base::NodeKind Kind = 0x1F0000;
    // The parts come first, 0x1F0001 to 0x1F0007, and then the settings, 0x1F0008 to 0x1F000E.
    // Inserting an id shifts those after it.
    enum : Base::PropertyId {
        HairId = Kind + 1,
        SkinId,
        EyesId,
        LipsId,
        ShirtId,
        PantsId,
        ShoesId,
        HeightId,
        HairStyleId,
        MoustacheId,
        BeardId,
        ArmsPoseId,
        LegsPoseId,
        ShoeTypeId
    };
    // `HeightId` and `ShoeTypeId` are the first and last ids of the settings; one added after
    // `ShoeTypeId` would lie outside that span unless this line changes too.
    static constexpr WizardClass Class{Kind, WizardTypes::Actor, "Actor", HeightId, ShoeTypeId};

    explicit Actor(Base::Project* project) : Wizard(project, Class) {}

    // Members are initialized in the order of declaration, so `AddPart` is called from hair to
    // shoes. The base class is complete by then.
    PartProperty Hair{*this, HairId, AddPart(HairId, Appearances::Material)};
    PartProperty Skin{*this, SkinId, AddPart(SkinId, Appearances::Material)};
    PartProperty Eyes{*this, EyesId, AddPart(EyesId, Appearances::Color, {{233, 226, 226}, 0.85f})};
    PartProperty Lips{*this, LipsId, AddPart(LipsId, Appearances::Color, {{213, 123, 111}, 0.6f})};
    PartProperty Shirt{*this, ShirtId, AddPart(ShirtId, Appearances::Material)};
    PartProperty Pants{*this, PantsId, AddPart(PantsId, Appearances::Material)};
    PartProperty Shoes{*this, ShoesId, AddPart(ShoesId, Appearances::Material)};

    DocumentProperty<float> Height{*this, HeightId, 1.75f};
    DocumentProperty<HairStyles> HairStyle{*this, HairStyleId, HairStyles::Short};
    DocumentProperty<bool> Moustache{*this, MoustacheId};
    DocumentProperty<bool> Beard{*this, BeardId};
    DocumentProperty<ArmPoses> ArmsPose{*this, ArmsPoseId, ArmPoses::Walking};
    DocumentProperty<LegPoses> LegsPose{*this, LegsPoseId, LegPoses::Walking};
    DocumentProperty<ShoeStyles> ShoeType{*this, ShoeTypeId};

    // `*this` has the type `Actor` here, which the base class could not supply.
    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
};

} // namespace Model::Wizards
