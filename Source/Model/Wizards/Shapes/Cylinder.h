#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// An upright column or cone, centred on the origin.
class Cylinder final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x240000;
    enum : Base::PropertyId {
        PartId = Kind + 1,
        StartDiameterId,
        EndDiameterId,
        LengthId,
        SectionsId,
        OvalityId,
        CutAwayId
    };
    static constexpr WizardClass Class{Kind, WizardTypes::Cylinder, "Cylinder", StartDiameterId, CutAwayId};

    explicit Cylinder(Base::Project* project) : Wizard(project, Class) {}

    PartProperty Part{*this, PartId, AddPart(WizardPart::MainPartId, Appearances::MappedMaterial)};

    DocumentProperty<float> StartDiameter{*this, StartDiameterId, 1}; ///< At the bottom.
    DocumentProperty<float> EndDiameter{*this, EndDiameterId, 1};
    DocumentProperty<float> Length{*this, LengthId, 2};
    DocumentProperty<std::int32_t> Sections{*this, SectionsId, 10};
    DocumentProperty<float> Ovality{*this, OvalityId}; ///< The share by which it is flattened.
    DocumentProperty<float> CutAway{*this, CutAwayId}; ///< The share of the turn that is left out.

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
};

} // namespace Model::Wizards
