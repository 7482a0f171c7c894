/*
 * Declares the block wizard with its three dimensions and its single part.
 */
#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A rectangular block, centred on the origin.
class Box final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x220000;
    enum : Base::PropertyId { PartId = Kind + 1, WidthId, HeightId, DepthId };
    // WidthId and DepthId enclose the dimensions that are hashed, and PartId stays outside them.
    static constexpr WizardClass Class{Kind, WizardTypes::Box, "Box", WidthId, DepthId, GeneratesOnAttach};

    explicit Box(Base::Project* project) : Wizard(project, Class) {}

    // Two ids are at work here: PartId is that of the property, while the part itself is added as
    // MainPartId.
    PartProperty Part{*this, PartId, AddPart(WizardPart::MainPartId, Appearances::MappedMaterial)};

    DocumentProperty<float> Width{*this, WidthId, 2};
    DocumentProperty<float> Height{*this, HeightId, 2};
    DocumentProperty<float> Depth{*this, DepthId, 2};

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
};

} // namespace Model::Wizards
