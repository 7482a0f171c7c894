/*
 * Declares a room as a wizard with two parts, floor and walls, that have separate materials and
 * share three dimensions.
 */
#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A studio without a ceiling: a floor at y = 0 around the origin, and four walls.
class BlackBox final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x210000;
    // WizardClass gets the first and the last id of the dimensions, so these must stay together in
    // this order, with the part ids outside the range.
    enum : Base::PropertyId { FloorId = Kind + 1, WallsId, WidthId, HeightId, DepthId };
    static constexpr WizardClass Class{Kind, WizardTypes::BlackBox, "BlackBox", WidthId, DepthId};

    explicit BlackBox(Base::Project* project) : Wizard(project, Class) {}

    // The parts use their property ids as part ids, which is what BuildPart and RefinesEdges
    // compare with.
    PartProperty Floor{*this, FloorId, AddPart(FloorId, Appearances::MappedMaterial)};
    PartProperty Walls{*this, WallsId, AddPart(WallsId, Appearances::Material)};

    DocumentProperty<float> Width{*this, WidthId, 15};
    DocumentProperty<float> Height{*this, HeightId, 7};
    DocumentProperty<float> Depth{*this, DepthId, 15};

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
    bool RefinesEdges(const WizardPart& part) const override { return part.GetPartId() != FloorId; }
};

} // namespace Model::Wizards
