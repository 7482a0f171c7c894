/*
 * Declares a flat screen as a wizard with a display part for the picture and a housing part in a
 * plain colour. The size is held as a diagonal and an aspect ratio, and the actual width and
 * height are derived from them on demand.
 */
#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A monitor or a television, centred on the origin and facing +z.
class FlatScreen final : public Wizard {
public:
    enum class AspectRatio : std::int32_t { FourByThree = 0, SixteenByTen = 1, SixteenByNine = 2 };

    static constexpr Base::NodeKind Kind = 0x260000;
    enum : Base::PropertyId {
        DisplayId = Kind + 1,
        HousingId,
        ThicknessId,
        AspectId,
        DisplaySizeId,
        BorderWidthId,
        WeightId
    };
    // The range ends at BorderWidthId and so leaves out WeightId, which has no bearing on the
    // mesh. A new dimension has to go between these two ids.
    static constexpr WizardClass Class{Kind, WizardTypes::FlatScreen, "FlatScreen", ThicknessId, BorderWidthId};

    explicit FlatScreen(Base::Project* project) : Wizard(project, Class) {}

    // Registered under MainPartId, so its part id is not DisplayId. BuildPart therefore tests for
    // HousingId and takes the other part for the display.
    PartProperty Display{*this, DisplayId, AddPart(WizardPart::MainPartId, Appearances::MappedMaterial)};
    PartProperty Housing{*this, HousingId, AddPart(HousingId, Appearances::Color, {{50, 50, 50}})};

    DocumentProperty<float> Thickness{*this, ThicknessId, 0.04f};
    DocumentProperty<AspectRatio> Aspect{*this, AspectId};              ///< Any other value means 4:3.
    DocumentProperty<float> DisplaySize{*this, DisplaySizeId, 0.4826f}; ///< The diagonal.
    DocumentProperty<float> BorderWidth{*this, BorderWidthId, 0.03f};
    DocumentProperty<float> Weight{*this, WeightId, 3}; ///< Kilograms.

    Vector2f GetPictureSize() const;

    /// The picture starts at the lower left corner of the display.
    Matrix4f GetMaterialMappingTransformation(const Base::Material& material) const override;

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
};

} // namespace Model::Wizards
