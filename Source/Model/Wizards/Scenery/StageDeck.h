/*
 * Declares the platform wizard with its shape, its dimensions and its weight, and the two parts,
 * plate and support, that can have different materials.
 */
#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A platform on four legs, which stands on y = 0 around the origin.
class StageDeck final : public Wizard {
public:
    // The underlying type is fixed, so a property of this type can hold a number that has no
    // enumerator. BuildPart tests for Rectangular for that reason and doesn't assume it.
    enum class DeckShape : std::int32_t { Rectangular = 0 };

    static constexpr Base::NodeKind Kind = 0x2B0000;
    enum : Base::PropertyId {
        PlateId = Kind + 1,
        SupportId,
        ShapeId,
        DeckWidthId,
        DeckDepthId,
        DeckThicknessId,
        TotalHeightId,
        WeightId
    };
    // The range ends at TotalHeightId and so leaves out WeightId, just as the parameter hash
    // leaves out the weight. A new property that shapes the body belongs before WeightId.
    static constexpr WizardClass Class{Kind, WizardTypes::StageDeck, "StageDeck", ShapeId, TotalHeightId};

    explicit StageDeck(Base::Project* project) : Wizard(project, Class) {}

    PartProperty Plate{*this, PlateId, AddPart(PlateId, Appearances::MappedMaterial)};
    PartProperty Support{*this, SupportId, AddPart(SupportId, Appearances::Material)};

    DocumentProperty<DeckShape> Shape{*this, ShapeId}; ///< Any other value has no body.
    DocumentProperty<float> DeckWidth{*this, DeckWidthId, 2};
    DocumentProperty<float> DeckDepth{*this, DeckDepthId, 1};
    DocumentProperty<float> DeckThickness{*this, DeckThicknessId, 0.1f}; ///< Of the plate and its frame.
    DocumentProperty<float> TotalHeight{*this, TotalHeightId, 1};
    DocumentProperty<float> Weight{*this, WeightId, 30}; ///< Kilograms.

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
};

} // namespace Model::Wizards
