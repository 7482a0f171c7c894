/*
 * Builds byte colours from float arithmetic, passing each computed channel through one shared
 * rounding helper.
 */
#include "Core/Types/Color.h"

#include <algorithm>

namespace Core::Types {

namespace {

// The cap comes before the added half, so the largest sum, 255.5, still truncates to 255.
std::uint8_t RoundToColorByte(float value) {
    // Written so that NaN gives 0.
    return value > 0 ? static_cast<std::uint8_t>(std::min(value, 255.0f) + 0.5f) : 0;
}

} // namespace

Color Color::FromUnit(float red, float green, float blue, float alpha) {
    return {RoundToColorByte(red * 255), RoundToColorByte(green * 255), RoundToColorByte(blue * 255),
            RoundToColorByte(alpha * 255)};
}

Color Color::Scale(float factor) const {
    return {RoundToColorByte(Red * factor), RoundToColorByte(Green * factor), RoundToColorByte(Blue * factor), Alpha};
}

} // namespace Core::Types
