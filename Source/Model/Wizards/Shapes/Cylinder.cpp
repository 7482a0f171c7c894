/*
 * Builds a column, cone or partly cut-away cylinder as a single mesh, by translating the
 * properties into one call of the model builder.
 */
#include "Model/Wizards/Shapes/Cylinder.h"

#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

namespace Model::Wizards {

void Cylinder::ListFields(WizardFields& fields) {
    fields.Add("StartDiameter", StartDiameter);
    fields.Add("EndDiameter", EndDiameter);
    fields.Add("Length", Length);
    fields.Add("Sections", Sections);
    fields.Add("Ovality", Ovality);
    fields.Add("CutAway", CutAway);
    fields.AddMainMaterial(*Part);
}

std::uint32_t Cylinder::GetParameterHash(const WizardPart&) const {
    constexpr std::uint32_t Seed = 0x06242A78;
    return HashAll(Seed, StartDiameter, EndDiameter, Length, Sections, Ovality, CutAway);
}

void Cylinder::BuildPart(BodyModelBuilder& builder, const WizardPart&) const {
    // The third argument is 4 only if a share of the turn is cut away, as a full turn has no gap
    // to close.
    const int sections = LimitCount(Sections.Get(), 4, CutAway.Get() != 0 ? 4 : 0);
    // The axis is split evenly about the origin, so a length of 2 reaches from y = -1 to 1.
    builder.AddCylinder({.Start = {0, -Length.Get() / 2, 0},
                         .End = {0, Length.Get() / 2, 0},
                         .StartDiameter = StartDiameter.Get(),
                         .EndDiameter = EndDiameter.Get(),
                         .SweepGap = CutAway.Get(),
                         .Squash = Ovality.Get(),
                         .Segments = static_cast<std::uint32_t>(sections),
                         .SideWalls = true});
}

} // namespace Model::Wizards
