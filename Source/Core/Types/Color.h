#pragma once

#include <cstdint>

namespace Core::Types {

/// An 8-bit sRGB colour, laid out like an image's pixel. Stored forms hold red first.
struct Color {
    std::uint8_t Blue = 0;
    std::uint8_t Green = 0;
    std::uint8_t Red = 0;
    std::uint8_t Alpha = 0; ///< 255 is opaque.

    /// Transparent black.
    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : Blue(blue), Green(green), Red(red), Alpha(alpha) {}

    /// From 0xAARRGGBB.
    static constexpr Color FromArgb(std::uint32_t argb) {
        return {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)};
    }

    /// From channels of 0 to 1, which are clamped and rounded to the nearest byte.
    static Color FromUnit(float red, float green, float blue, float alpha = 1);

    constexpr std::uint32_t ToArgb() const {
        return std::uint32_t{Alpha} << 24 | std::uint32_t{Red} << 16 | std::uint32_t{Green} << 8 | Blue;
    }

    constexpr Color WithAlpha(std::uint8_t alpha) const { return {Red, Green, Blue, alpha}; }

    /// A copy with red, green and blue multiplied by `factor`, clamped and rounded.
    [[nodiscard]] Color Scale(float factor) const;

    constexpr bool operator==(const Color&) const = default;
};

} // namespace Core::Types
