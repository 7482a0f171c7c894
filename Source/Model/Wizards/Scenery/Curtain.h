/*
 * Declares a curtain as a wizard with a single part. By default it spans -2 to 2 in x and -1.25 to
 * 1.25 in y.
 */
#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A hanging sheet, centred on the origin, that folds along z.
class Curtain final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x230000;
    enum : Base::PropertyId { PartId = Kind + 1, WidthId, HeightId, WaveLengthId };
    static constexpr WizardClass Class{Kind, WizardTypes::Curtain, "Curtain", WidthId, WaveLengthId};

    explicit Curtain(Base::Project* project) : Wizard(project, Class) {}

    // The part is registered under MainPartId, not under its property id PartId.
    PartProperty Part{*this, PartId, AddPart(WizardPart::MainPartId, Appearances::MappedMaterial)};

    DocumentProperty<float> Width{*this, WidthId, 4};
    DocumentProperty<float> Height{*this, HeightId, 2.5f};
    // Half a period of the sine, so the folds repeat every 0.6 by default. It also sets their
    // depth, 0.2 * 0.3 = 0.06 to either side.
    DocumentProperty<float> WaveLength{*this, WaveLengthId, 0.3f}; ///< From a crest to the next trough.

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
};

} // namespace Model::Wizards
