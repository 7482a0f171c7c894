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

inline std::vector<Color> EncodeAuxiliaryLightColors(std::span<const Core::Types::XyyColor> colors) {
    std::vector<Color> stored;
    for (const Core::Types::XyyColor& color : colors)
        stored.push_back(FilterColor(color).ToSrgb());
    return stored;
}

/// Those of the first light source.
inline std::vector<Color> EncodeAuxiliaryLightColors(const LightingFixture& fixture) {
    const LightingFixtureLightSource* source = fixture.LightSources.GetAt(0);
    return source ? EncodeAuxiliaryLightColors(source->AuxiliaryColors) : std::vector<Color>();
}

} // namespace Model::Base
