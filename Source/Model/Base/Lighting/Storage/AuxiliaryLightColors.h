#pragma once

#include "Model/Base/Lighting/LightingFixture.h"

#include <span>

namespace Model::Base {

// Older files keep one list of 8-bit colours for the auxiliary emitters of all of a fixture's light sources.

inline std::vector<Core::Types::XyyColor> DecodeAuxiliaryLightColors(std::span<const Color> stored) {
    std::vector<Core::Types::XyyColor> colors;
    for (const Color color : stored)
        colors.push_back(FilterColor::FromSrgb(color));
    return colors;
}

/// Those of the first light source.
inline std::vector<Color> EncodeAuxiliaryLightColors(const LightingFixture& fixture) {
    std::vector<Color> stored;
    if (const LightingFixtureLightSource* source = fixture.LightSources.GetAt(0)) {
        for (const Core::Types::XyyColor& color : source->AuxiliaryColors)
            stored.push_back(FilterColor(color).ToSrgb());
    }
    return stored;
}

} // namespace Model::Base
