#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A flight of steps on y = 0. A straight one climbs towards -z, centred on the origin; a curved one turns about the
/// origin from +x towards +z.
class Staircase final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x2C0000;
    enum : Base::PropertyId {
        PartId = Kind + 1,
        HeightId,
        StartWidthId,
        EndWidthId,
        LengthId,
        RotationId,
        CenterRadiusId,
        SectionsId,
        SidesId
    };
    static constexpr WizardClass Class{Kind, WizardTypes::Staircase, "Staircase", HeightId, SidesId};

    explicit Staircase(Base::Project* project) : Wizard(project, Class) {}

    PartProperty Part{*this, PartId, AddPart(WizardPart::MainPartId, Appearances::Material)};

    DocumentProperty<float> Height{*this, HeightId, 3};
    DocumentProperty<float> StartWidth{*this, StartWidthId, 2};
    DocumentProperty<float> EndWidth{*this, EndWidthId, 2};
    DocumentProperty<float> Length{*this, LengthId, 5};                ///< Of a straight flight.
    DocumentProperty<float> Rotation{*this, RotationId};               ///< 0 is straight.
    DocumentProperty<float> CenterRadius{*this, CenterRadiusId, 0.5f}; ///< Inside a curved flight's first step.
    DocumentProperty<std::int32_t> Sections{*this, SectionsId, 15};    ///< The number of steps.
    DocumentProperty<bool> Sides{*this, SidesId, true};                ///< Without them only the treads are there.

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;

    /// The inner (or left) and the outer end, on the floor, of the line where a step begins.
    std::pair<Vector3f, Vector3f> GetStepEdge(int step, int steps) const;
};

} // namespace Model::Wizards
