#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// The left half of a wall with an arched opening. It stands on y = 0, with the crown at x = 0.
class Arch final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x200000;
    enum : Base::PropertyId {
        PartId = Kind + 1,
        OpeningWidthId,
        ExtraWidthId,
        OpeningHeightId,
        ExtraHeightId,
        ArchAngleId,
        DepthId
    };
    static constexpr WizardClass Class{Kind, WizardTypes::Arch, "Arch", OpeningWidthId, DepthId};

    explicit Arch(Base::Project* project) : Wizard(project, Class) {}

    PartProperty Part{*this, PartId, AddPart(WizardPart::MainPartId, Appearances::MappedMaterial)};

    DocumentProperty<float> OpeningWidth{*this, OpeningWidthId, 3}; ///< From the foot to the crown.
    DocumentProperty<float> ExtraWidth{*this, ExtraWidthId, 0.5f};  ///< Of the wall beside the opening.
    DocumentProperty<float> OpeningHeight{*this, OpeningHeightId, 5};
    DocumentProperty<float> ExtraHeight{*this, ExtraHeightId, 0.5f}; ///< Of the wall above the crown.
    DocumentProperty<float> ArchAngle{*this, ArchAngleId, 90};       ///< Below 90 the crown is pointed.
    DocumentProperty<float> Depth{*this, DepthId, 1};

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;

    void AddOuterFaces(BodyModelBuilder& builder) const;
    void AddCurve(BodyModelBuilder& builder) const;
};

} // namespace Model::Wizards
