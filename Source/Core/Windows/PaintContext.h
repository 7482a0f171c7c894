#pragma once

#include "Core/Types/Color.h"
#include "Core/Windows/WindowTypes.h"
#include "Platform/Desktop/Painter.h"

#include <span>

namespace Core::Windows {

using Platform::Desktop::HorizontalAlignment;
using Platform::Desktop::TextWrap;
using Platform::Desktop::VerticalAlignment;

/// A colour to paint with: one of our own or one of the desktop's.
struct Ink {
    Ink(Color color) : Value(color.ToArgb()) {}
    Ink(SystemColor color) : Value(Platform::Desktop::GetSystemColor(color)) {}

    Platform::Desktop::Argb Value; ///< Its alpha is ignored.
};

/// What a window paints with, in pixels of its client area. Without a painter it only measures, on any thread.
class PaintContext {
public:
    /// Narrows what may be drawn on for as long as it lives.
    class ClipScope {
    public:
        ClipScope(PaintContext& context, const Rect2i& area);
        ~ClipScope();
        ClipScope(const ClipScope&) = delete;
        ClipScope& operator=(const ClipScope&) = delete;

    private:
        Platform::Desktop::Painter* m_painter;
    };

    PaintContext(Platform::Desktop::Painter* painter, int dpi) : m_painter(painter), m_dpi(dpi), m_font{dpi} {}

    int GetDpi() const { return m_dpi; }
    Font GetFont() const { return m_font; }
    void SetFont(Font font) { m_font = font; }
    void SetTextColor(Ink color) { m_textColor = color; }

    /// Whether the rows that `DrawImage` gets are stored bottom first.
    void SetBottomUp(bool bottomUp) { m_bottomUp = bottomUp; }

    void Fill(const Rect2i& area, Ink color);
    /// The outermost pixels of the area.
    void Frame(const Rect2i& area, Ink color);
    /// Both ends are drawn.
    void DrawLine(Vector2i from, Vector2i to, Ink color);
    void DrawFocusRectangle(const Rect2i& area);

    /// The extent on one line; (0, 0) for an empty text.
    Vector2i MeasureText(const String& text) const;
    int GetLineHeight() const;

    void DrawText(const String& text, Vector2i topLeft);
    void DrawText(const String& text, const Rect2i& area, HorizontalAlignment horizontal = HorizontalAlignment::Left,
                  VerticalAlignment vertical = VerticalAlignment::Center, TextWrap wrap = TextWrap::Ellipsis);

    /// Stretches the pixels smoothly over the area, blended by their straight alpha if they have one.
    void DrawImage(std::span<const Color> pixels, bool hasAlpha, int width, int height, const Rect2i& area);

private:
    Platform::Desktop::Painter* m_painter;
    int m_dpi;
    Font m_font;
    Ink m_textColor = SystemColor::WindowText;
    bool m_bottomUp = false;
};

/// The extent of a text on one line, and of one that breaks between words to stay within `width`. An empty text
/// measures (0, 0). Any thread may ask while the desktop is open.
Vector2i MeasureText(const String& text, Font font);
Vector2i MeasureWrappedText(const String& text, Font font, int width);

} // namespace Core::Windows
