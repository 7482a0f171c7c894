#pragma once

#include "Model/Base/Project/StoredFields.h"
#include "Model/Wizards/WizardPart.h"

#include <optional>

namespace Model::Wizards {

/// What a class of wizard stores: its parameters, and the materials of its parts.
class WizardFields final : public Base::StoredFields {
public:
    static constexpr Color DefaultColor = WizardPart::Surface().Color;

    /// How a colour lies in an old stream.
    enum class ColorOrders { RedFirst, BlueFirst };

    /// What the oldest keyed files have beside a material, and "Transparency" with it.
    struct OldColor {
        const char* Key;
        Color Default;
    };

    Base::StoredField& AddMaterial(const char* key, WizardPart& part, std::optional<OldColor> oldColor = {});

    /// The material of a wizard's only part.
    void AddMainMaterial(WizardPart& part) { AddMaterial("Material", part, OldColor{"Color", DefaultColor}); }

    /// A material of which the keyed form and old streams hold only the colour.
    void AddColoredMaterial(const char* key, WizardPart& part, ColorOrders order, Color fallback = DefaultColor);
};

/// The first stream version in which stage decks and flat screens have a weight.
inline constexpr FileVersion FirstWithWizardWeight = 230000003;

} // namespace Model::Wizards
