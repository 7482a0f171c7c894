/*
 * Passes drawing calls on to a painter, converting coordinates, and adds the font, text colour and
 * row order that the context holds. Every drawing call first tests for a painter, so the same
 * paint code can run without one just to measure. Measuring uses the font alone and goes straight
 * to the desktop.
 */
#include "Core/Windows/PaintContext.h"

namespace Core::Windows {

// Each push is matched by the pop in the destructor, so nested scopes have to end in reverse
// order, as local variables do. The scope keeps the painter itself and no longer needs the
// context.
PaintContext::ClipScope::ClipScope(PaintContext& context, const Rect2i& area) : m_painter(context.m_painter) {
    if (m_painter)
        m_painter->PushClip(ToPlatform(area));
}

PaintContext::ClipScope::~ClipScope() {
    if (m_painter)
        m_painter->PopClip();
}

void PaintContext::Fill(const Rect2i& area, Ink color) {
    if (m_painter)
        m_painter->Fill(ToPlatform(area), color.Value);
}

void PaintContext::Frame(const Rect2i& area, Ink color) {
    if (m_painter)
        m_painter->Frame(ToPlatform(area), color.Value);
}

void PaintContext::DrawLine(Vector2i from, Vector2i to, Ink color) {
    if (m_painter)
        m_painter->Line(ToPlatform(from), ToPlatform(to), color.Value);
}

void PaintContext::DrawFocusRectangle(const Rect2i& area) {
    if (m_painter)
        m_painter->FocusRectangle(ToPlatform(area));
}

Vector2i PaintContext::MeasureText(const String& text) const {
    // The qualified name is needed because the member hides the free function of the same name.
    return Windows::MeasureText(text, m_font);
}

int PaintContext::GetLineHeight() const {
    return Platform::Desktop::LineHeight(m_font);
}

void PaintContext::DrawText(const String& text, Vector2i topLeft) {
    if (m_painter)
        m_painter->Text(text.View(), ToPlatform(topLeft), m_font, m_textColor.Value);
}

void PaintContext::DrawText(const String& text, const Rect2i& area, HorizontalAlignment horizontal,
                            VerticalAlignment vertical, TextWrap wrap) {
    // Leaving here also spares the wrapped measurement below. With a painter, words that wrap to a
    // height of 60 in an area of 40 are drawn from the top, whatever alignment was asked for.
    if (!m_painter)
        return;
    // A block that is too tall keeps its beginning in view.
    if (wrap == TextWrap::Words && MeasureWrappedText(text, m_font, area.GetWidth()).y > area.GetHeight())
        vertical = VerticalAlignment::Top;
    m_painter->Text(text.View(), ToPlatform(area), m_font, m_textColor.Value, horizontal, vertical, wrap);
}

void PaintContext::DrawImage(std::span<const Color> pixels, bool hasAlpha, int width, int height, const Rect2i& area) {
    // This is a view of the caller's pixels and not a copy, with its length in bytes.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size_bytes());
    if (m_painter)
        m_painter->Image({bytes, {width, height}, hasAlpha, m_bottomUp}, ToPlatform(area));
}

Vector2i MeasureText(const String& text, Font font) {
    return FromPlatform(Platform::Desktop::MeasureText(text.View(), font));
}

Vector2i MeasureWrappedText(const String& text, Font font, int width) {
    return FromPlatform(Platform::Desktop::MeasureWrappedText(text.View(), font, width));
}

} // namespace Core::Windows
