#pragma once

#include <cstdint>

namespace Core::Types {

/// What a number measures. The program keeps every value in its kind's base unit, whatever the user types and sees.
enum class UnitKind : std::uint32_t {
    Number = 0,
    Length = 1,            ///< Metres, not negative.
    Position = 2,          ///< Metres.
    Weight = 3,            ///< Kilograms.
    Power = 4,             ///< Watts.
    Time = 5,              ///< Seconds.
    Angle = 6,             ///< Degrees.
    Frequency = 7,         ///< Hertz.
    Percentage = 8,        ///< A fraction: 1 is 100 %.
    Ratio = 9,             ///< A factor above 0.
    Points = 10,           ///< Typographic points.
    Luminance = 11,        ///< Nits.
    LuminousFlux = 12,     ///< Lumens.
    ExposureValue = 13,    ///< Stops.
    ColorTemperature = 14, ///< Kelvins.
};

inline constexpr double MetresPerFoot = 0.3048;
inline constexpr double MetresPerInch = 0.0254;
inline constexpr double KilogramsPerPound = 0.454;

} // namespace Core::Types
