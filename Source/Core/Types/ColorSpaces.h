#pragma once

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Matrix3f.h"
#include "Core/Types/Composite/Vector2f.h"
#include "Core/Types/Composite/Vector3f.h"

#include <optional>

// Conversions between colour spaces. A colour is a vector of X, Y, Z or of red, green, blue, with 1 as full scale.
// Light is computed in ACEScg (linear, AP1 primaries) and shown in sRGB.

namespace Core::Types {

/// The D65 white as XYZ.
inline constexpr Composite::Vector3f D65White{0.95047f, 1.0f, 1.08883f};

/// Red, green and blue from 0 to 1, still sRGB-encoded.
constexpr Composite::Vector3f ToUnitRgb(Color color) {
    return {color.Red / 255.0f, color.Green / 255.0f, color.Blue / 255.0f};
}

/// Scaled so that the largest channel is 1. Black stays black.
constexpr Composite::Vector3f AtFullBrightness(const Composite::Vector3f& rgb) {
    const float largest = rgb.MaxComponent();
    return largest != 0 ? rgb / largest : rgb;
}

/// Hue in degrees from 0 to 360; the others from 0 to 1.
Composite::Vector3f HsvToRgb(float hue, float saturation, float value);
Composite::Vector3f HslToRgb(float hue, float saturation, float lightness);

/// The sRGB transfer curve and its inverse. They do not clamp.
float SrgbToLinear(float encoded);
float LinearToSrgb(float linear);
Composite::Vector3f SrgbToLinear(const Composite::Vector3f& encoded);
Composite::Vector3f LinearToSrgb(const Composite::Vector3f& linear);

/// Encoded sRGB, clipped to the gamut.
Composite::Vector3f XyzToSrgb(const Composite::Vector3f& xyz);

/// Encoded sRGB at full brightness: the largest channel becomes 1.
Composite::Vector3f XyzToSrgbNormalized(const Composite::Vector3f& xyz);

Composite::Vector3f SrgbToXyz(const Composite::Vector3f& encoded);

/// A chromaticity as linear sRGB at full brightness, clipped to the gamut. Black when y is 0.
Composite::Vector3f XyToLinearRgbNormalized(float x, float y);

/// A chromaticity on the ACES AP0 primaries at full brightness. Black when y is 0.
Composite::Vector3f ConvertXyToAcesRgb(float x, float y);

/// Linear RGB on the AP0 primaries, which hold every visible colour.
Composite::Vector3f XyzToAces(const Composite::Vector3f& xyz);

Composite::Vector3f XyzToAcesCg(const Composite::Vector3f& xyz);
Composite::Vector3f AcesCgToXyz(const Composite::Vector3f& acesCg);

/// The saturation step (0.96) of the ACES reference rendering. It tints white slightly green.
Composite::Vector3f AcesRrtSaturation(const Composite::Vector3f& acesCg);

/// From CIE L*a*b* under D65; the lightness runs from 0 to 100.
Composite::Vector3f LabToXyz(float lightness, float a, float b);

/// Adapts XYZ colours from one white to another: `adapted = xyz * matrix`.
Composite::Matrix3f BradfordAdaptationMatrix(const Composite::Vector3f& sourceWhite,
                                             const Composite::Vector3f& destinationWhite);

struct RgbXyzMatrices {
    Composite::Matrix3f RgbToXyz; ///< Its rows are the primaries' XYZ at full weight.
    Composite::Matrix3f XyzToRgb;
};

/// The matrices of the RGB space with these primaries (x, y) in which (1, 1, 1) is `white` (XYZ).
RgbXyzMatrices RgbXyzMatricesFromPrimaries(Composite::Vector2f red, Composite::Vector2f green, Composite::Vector2f blue,
                                           const Composite::Vector3f& white);

/// The correlated colour temperature in kelvin; none for black and for colours redder than 1667 K.
std::optional<float> XyzToColorTemperature(const Composite::Vector3f& xyz);

} // namespace Core::Types
