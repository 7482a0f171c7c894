#pragma once

#include "Model/Base/Lighting/Optics/ApertureTypes.h"

namespace Model::Base {

/// Whether the built-in profile of the type can be stretched to an oval.
constexpr bool CanBeOval(ApertureTypes type) {
    return type == ApertureTypes::Par || type == ApertureTypes::Wash || type == ApertureTypes::RectangularWash;
}

/// The share of the peak that the built-in profile of a type has at a point of its image. `u` runs along a row and `v`
/// down the rows, both from 0 to 1. An unknown type is dark.
float GetApertureIntensity(ApertureTypes type, float aspect, bool spill, float u, float v);

} // namespace Model::Base
