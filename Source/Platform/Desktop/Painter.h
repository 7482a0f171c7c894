#pragma once

#include "Platform/Desktop/Appearance.h"

#include <span>

class QPainter;

namespace Platform::Desktop {

enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Center = 1, Bottom = 2 };

/// `None` and `Ellipsis` both keep to one line, which ends in an ellipsis when it is too long.
enum class TextWrap { None = 0, Ellipsis = 1, Words = 2 };

/// Rows of 32-bit pixels, with the bytes blue, green, red and straight alpha.
struct PixelView {
    std::span<const std::uint8_t> Bytes;
    Size Extent;
    bool HasAlpha = false;
    bool BottomUp = false;
};

/// Draws on a widget while it is being painted, and leaves Qt's painter as it found it. Main thread only.
class Painter {
public:
    explicit Painter(QPainter& painter);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Fill(const Rect& area, Argb color);
    /// The outermost pixels of the area.
    void Frame(const Rect& area, Argb color);
    /// Both ends are drawn.
    void Line(Point from, Point to, Argb color);
    void FocusRectangle(const Rect& area);

    /// Narrows what may be drawn on, until the matching `PopClip`.
    void PushClip(const Rect& area);
    void PopClip();

    void Text(std::u16string_view text, Point topLeft, Font font, Argb color);
    void Text(std::u16string_view text, const Rect& area, Font font, Argb color, HorizontalAlignment horizontal,
              VerticalAlignment vertical, TextWrap wrap);

    /// Stretches the pixels smoothly over the area.
    void Image(const PixelView& pixels, const Rect& area);

private:
    QPainter& m_painter;
};

} // namespace Platform::Desktop
