#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A theatre stage on y = 0, with the audience towards +z. From the back: the stage, the wall, the tunnel through the
/// wall's opening (the thrust), which ends at z = 0, and the apron.
class Proscenium final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x280000;
    enum : Base::PropertyId {
        FloorId = Kind + 1,
        WallsId,
        StageWidthId,
        StageDepthId,
        StageHeightId,
        ThrustWidthId,
        ThrustDepthId,
        ThrustHeightId,
        ApronWidthId,
        ApronDepthId
    };
    static constexpr WizardClass Class{Kind, WizardTypes::Proscenium, "Proscenium", StageWidthId, ApronDepthId};

    explicit Proscenium(Base::Project* project) : Wizard(project, Class) {}

    PartProperty Floor{*this, FloorId, AddPart(FloorId, Appearances::MappedMaterial)};
    PartProperty Walls{*this, WallsId, AddPart(WallsId, Appearances::Material)};

    DocumentProperty<float> StageWidth{*this, StageWidthId, 20};
    DocumentProperty<float> StageDepth{*this, StageDepthId, 20};
    DocumentProperty<float> StageHeight{*this, StageHeightId, 8};
    DocumentProperty<float> ThrustWidth{*this, ThrustWidthId, 16};
    DocumentProperty<float> ThrustDepth{*this, ThrustDepthId, 2};
    DocumentProperty<float> ThrustHeight{*this, ThrustHeightId, 6};
    DocumentProperty<float> ApronWidth{*this, ApronWidthId, 12}; ///< At its front edge.
    DocumentProperty<float> ApronDepth{*this, ApronDepthId, 4};

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
};

} // namespace Model::Wizards
