/*
 * Declares a prism given by three side lengths and a thickness, whose body the base class rebuilds
 * when one of them changes while it is attached.
 */
#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A triangular prism that lies flat, centred on the origin, with its bottom side towards +z.
class Triangle final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x2D0000;
    enum : Base::PropertyId { PartId = Kind + 1, LeftSideId, RightSideId, BottomSideId, ExtrusionId };
    static constexpr WizardClass Class{Kind, WizardTypes::Triangle, "Triangle", LeftSideId, ExtrusionId};

    explicit Triangle(Base::Project* project) : Wizard(project, Class) {}

    PartProperty Part{*this, PartId, AddPart(WizardPart::MainPartId, Appearances::MappedMaterial)};

    // The sides are kept as entered even if they cannot meet; only the build shortens one, in its
    // own copy.
    DocumentProperty<float> LeftSide{*this, LeftSideId, 2};
    DocumentProperty<float> RightSide{*this, RightSideId, 2};
    DocumentProperty<float> BottomSide{*this, BottomSideId, 2};
    DocumentProperty<float> Extrusion{*this, ExtrusionId, 1}; ///< The thickness, along y.

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
    // BuildPart already leaves the diagonals of the walls unmarked, so the edge bits it gives are
    // kept as they are.
    bool RefinesEdges(const WizardPart&) const override { return false; }
};

} // namespace Model::Wizards
