/*
 * Builds a block as a single mesh by handing its three dimensions to the model builder.
 */
#include "Model/Wizards/Shapes/Box.h"

#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

namespace Model::Wizards {

void Box::ListFields(WizardFields& fields) {
    fields.Add("Width", Width);
    fields.Add("Height", Height);
    fields.Add("Depth", Depth);
    fields.AddMainMaterial(*Part);
}

// The part doesn't matter, as the box has just one. Its material isn't hashed, since BuildPart
// doesn't use it.
std::uint32_t Box::GetParameterHash(const WizardPart&) const {
    constexpr std::uint32_t Seed = 0xEBA5ED50;
    return HashAll(Seed, Width, Height, Depth);
}

void Box::BuildPart(BodyModelBuilder& builder, const WizardPart&) const {
    builder.AddBox({Width.Get(), Height.Get(), Depth.Get()});
}

} // namespace Model::Wizards
