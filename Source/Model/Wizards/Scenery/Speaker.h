/*
 * Declares the loudpeaker wizard: its property ids, its two parts with their materials, and the
 * dimensions from which the parts are built.
 */
#pragma once

#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

/// A loudspeaker cabinet, centred on the origin and facing +z, that may narrow towards its back.
class Speaker final : public Wizard {
public:
    static constexpr Base::NodeKind Kind = 0x290000;
    // The ids count up from Kind, so CabinetId is 0x290001 and DepthId 0x290006. An id inserted in
    // between shifts the ones after it.
    enum : Base::PropertyId { CabinetId = Kind + 1, FrontId, BackWidthId, FrontWidthId, HeightId, DepthId };
    // BackWidthId and DepthId are the first and the last id of the dimensions that go into the
    // parameter hash.
    static constexpr WizardClass Class{Kind, WizardTypes::Speaker, "Speaker", BackWidthId, DepthId};

    explicit Speaker(Base::Project* project) : Wizard(project, Class) {}

    // Members are initialised in the order of their declaration, so the cabinet is added before
    // the front.
    PartProperty Cabinet{*this, CabinetId, AddPart(CabinetId, Appearances::Material)};
    PartProperty Front{*this, FrontId, AddPart(FrontId, Appearances::MappedMaterial)};

    DocumentProperty<float> BackWidth{*this, BackWidthId, 0.34f};
    DocumentProperty<float> FrontWidth{*this, FrontWidthId, 0.54f};
    DocumentProperty<float> Height{*this, HeightId, 0.91f};
    DocumentProperty<float> Depth{*this, DepthId, 0.76f};

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;
    // The front is a single flat quad, while the cabinet has faces that meet at edges.
    bool RefinesEdges(const WizardPart& part) const override { return part.GetPartId() != FrontId; }
};

} // namespace Model::Wizards
