/*
 * Declares a wizard for a curved wall with its own height and thickness at the start and at the
 * end. While it is attached, the base class rebuilds its body when one of these parameters
 * changes. Walls with equal parameters share a body, so the hash and the build must read the same
 * ones.
 */
#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A curved wall on y = 0, which turns about the origin from +x towards +z.
class CylinderHull final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x250000;
    enum : Base::PropertyId {
        PartId = Kind + 1,
        StartHeightId,
        EndHeightId,
        StartThicknessId,
        EndThicknessId,
        RotationId,
        CenterRadiusId,
        SectionsId
    };
    // The base class takes the ids from StartHeightId to SectionsId as the shape, so a new shape
    // parameter needs an id inside this range. PartId stays outside it.
    static constexpr WizardClass Class{Kind, WizardTypes::CylinderHull, "CylinderHull", StartHeightId, SectionsId};

    explicit CylinderHull(Base::Project* project) : Wizard(project, Class) {}

    PartProperty Part{*this, PartId, AddPart(WizardPart::MainPartId, Appearances::MappedMaterial)};

    DocumentProperty<float> StartHeight{*this, StartHeightId, 2};
    DocumentProperty<float> EndHeight{*this, EndHeightId, 2};
    DocumentProperty<float> StartThickness{*this, StartThicknessId, 0.5f};
    DocumentProperty<float> EndThickness{*this, EndThicknessId, 0.5f};
    DocumentProperty<float> Rotation{*this, RotationId, 90};
    DocumentProperty<float> CenterRadius{*this, CenterRadiusId, 2}; ///< Of the wall's centre line.
    DocumentProperty<std::int32_t> Sections{*this, SectionsId, 10};

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
};

} // namespace Model::Wizards
