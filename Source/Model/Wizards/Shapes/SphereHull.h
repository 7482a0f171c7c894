#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A shell cut from an ellipsoid about the origin: a dome, a bowl or a band. It turns from +z towards -x.
class SphereHull final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x2A0000;
    enum : Base::PropertyId {
        PartId = Kind + 1,
        HeightId,
        WidthId,
        DepthId,
        ThicknessId,
        RotationId,
        HeightRotationId,
        HeightRotationOffsetId,
        RotationSectionsId,
        HeightRotationSectionsId
    };
    static constexpr WizardClass Class{Kind, WizardTypes::SphereHull, "SphereHull", HeightId, HeightRotationSectionsId};

    explicit SphereHull(Base::Project* project) : Wizard(project, Class) {}

    PartProperty Part{*this, PartId, AddPart(WizardPart::MainPartId, Appearances::MappedMaterial)};

    DocumentProperty<float> Height{*this, HeightId, 2};
    DocumentProperty<float> Width{*this, WidthId, 2};
    DocumentProperty<float> Depth{*this, DepthId, 2};
    DocumentProperty<float> Thickness{*this, ThicknessId, 0.01f}; ///< The inner surface lies half of it inside.
    DocumentProperty<float> Rotation{*this, RotationId, 90};
    DocumentProperty<float> HeightRotation{*this, HeightRotationId, 90}; ///< How far down it reaches.
    /// Where it starts, down from the top pole.
    DocumentProperty<float> HeightRotationOffset{*this, HeightRotationOffsetId};
    DocumentProperty<std::int32_t> RotationSections{*this, RotationSectionsId, 15};
    DocumentProperty<std::int32_t> HeightRotationSections{*this, HeightRotationSectionsId, 15};

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
};

} // namespace Model::Wizards
