#pragma once

#include <algorithm>

namespace UI::Support {

/// An area of a render target, from its top left corner.
struct PixelRectangle {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    /// The first column and row beyond the area.
    constexpr int Right() const { return Left + Width; }
    constexpr int Bottom() const { return Top + Height; }

    constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }

    constexpr PixelRectangle Intersection(const PixelRectangle& other) const {
        const int left = std::max(Left, other.Left);
        const int top = std::max(Top, other.Top);
        return {left, top, std::max(std::min(Right(), other.Right()) - left, 0),
                std::max(std::min(Bottom(), other.Bottom()) - top, 0)};
    }

    constexpr bool operator==(const PixelRectangle&) const = default;
};

} // namespace UI::Support
