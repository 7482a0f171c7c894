#pragma once

namespace Platform::Desktop {

/// A position in pixels; y grows downwards.
struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

/// An extent in pixels.
struct Size {
    int Width = 0;
    int Height = 0;

    bool operator==(const Size&) const = default;
};

/// An area in pixels, given by its top left corner and its extent.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool Contains(Point point) const {
        return point.x >= Left && point.x < Left + Width && point.y >= Top && point.y < Top + Height;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Platform::Desktop
