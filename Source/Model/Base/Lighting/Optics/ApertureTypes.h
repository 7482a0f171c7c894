#pragma once

#include <cstdint>

namespace Model::Base {

/// The shape of a light source's openings, together with how the light falls off across its beam.
enum class ApertureTypes : std::int32_t {
    Spot = 0,            ///< Round, with a hard edge.
    Projector = 1,       ///< Rectangular and even.
    PlanoConvex = 2,     ///< Round, brightest in a ring.
    Fresnel = 3,         ///< Round and soft.
    Par = 4,             ///< Round and soft; its beam may be oval.
    Flood = 5,           ///< Rectangular, brightest off the centre.
    CycloramaFlood = 6,  ///< Rectangular, brightest off the centre.
    Wash = 7,            ///< Round; its beam may be oval.
    RectangularWash = 8, ///< Rectangular; its beam may be oval.
    RingWash = 9,        ///< Ring sectors.
    RingFresnel = 10,    ///< Ring sectors.
    Beam = 11,           ///< Round, with a sharp peak.
    Strip = 12,          ///< Rectangular, with a round beam.
};

/// What the four dimensions of an aperture mean.
enum class ApertureFamilies {
    None,        ///< An unknown type, which has no geometry.
    Circular,    ///< The diameter.
    Rectangular, ///< The width and the height.
    RingSector,  ///< The inner and the outer diameter, then the start and the end angle in degrees.
};

constexpr ApertureFamilies GetApertureFamily(ApertureTypes type) {
    using enum ApertureTypes;
    switch (type) {
    case Spot:
    case PlanoConvex:
    case Fresnel:
    case Par:
    case Wash:
    case Beam: return ApertureFamilies::Circular;
    case Projector:
    case Flood:
    case CycloramaFlood:
    case RectangularWash:
    case Strip: return ApertureFamilies::Rectangular;
    case RingWash:
    case RingFresnel: return ApertureFamilies::RingSector;
    }
    return ApertureFamilies::None;
}

} // namespace Model::Base
