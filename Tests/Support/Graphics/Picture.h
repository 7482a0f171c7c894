#pragma once

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Vector4f.h"
#include "Core/Vocabulary.h"
#include "Primitives/PixelRectangle.h"

#include <functional>
#include <string>
#include <vector>

namespace Tests {

/// Pixels that were read back, as red, green, blue and alpha in rows from the top.
struct Picture {
    using PixelTest = std::function<bool(const Vector4f&)>;

    Picture(int width, int height) : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height) {}
    explicit Picture(const Image& image);

    const Vector4f& At(int x, int y) const { return Pixels.at(static_cast<std::size_t>(y) * Width + x); }

    /// A pixel of an 8-bit picture as 0xAARRGGBB.
    std::uint32_t ArgbAt(int x, int y) const;

    Vector4f Sum(const UI::Support::PixelRectangle& area) const;
    Vector4f Sum() const { return Sum({0, 0, Width, Height}); }
    Vector4f Mean(const UI::Support::PixelRectangle& area) const { return Sum(area) / (area.Width * area.Height); }

    int Count(const PixelTest& test) const;

    /// The smallest area that holds every pixel that passes; empty when none does.
    UI::Support::PixelRectangle Bounds(const PixelTest& test) const;

    bool IsFinite() const;

    /// Writes `name`.png into the folder that LUMARET_PICTURES names, if it names one, for a person to look at.
    /// In a linear picture, `white` is the value that shows as white.
    void Save(const std::string& name, float white = 1) const;

    int Width;
    int Height;
    std::vector<Vector4f> Pixels;
    bool IsSrgb = false; ///< The values are still encoded, from 0 to 1.
};

} // namespace Tests
