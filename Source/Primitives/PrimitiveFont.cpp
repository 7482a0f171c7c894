/*
 * Lays out and draws text by adding up glyph advances. Measuring, cutting and wrapping rest on
 * `Fit`, which returns the longest start of a text within a width, together with the width it
 * takes. `Wrap` repeats that over each paragraph, and both the measuring and the drawing of
 * wrapped text use its lines, so they agree on the breaks. `DrawLine` then moves a pen along the
 * characters and queues a quad for each visible glyph. Lines are views into the caller's string,
 * which must outlive them.
 */
#include "Primitives/PrimitiveFont.h"

#include "Core/Log.h"
#include "Platform/Fonts/Face.h"
#include "Primitives/GlyphAtlas.h"

#include <cmath>

namespace UI::Support {
namespace {

constexpr std::u16string_view Blanks = u" \t";

std::u16string_view WithoutTrailingBlanks(std::u16string_view text) {
    // For a text of blanks alone the search gives `npos`, and adding 1 wraps it to 0, so the
    // result is empty.
    return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

/// Takes the text up to the next line end off the front, with that line end.
std::u16string_view TakeParagraph(std::u16string_view& text) {
    // Without a line end the search gives `npos`, and `substr` then takes the whole text.
    const std::u16string_view paragraph = text.substr(0, text.find_first_of(u"\r\n"));
    text.remove_prefix(paragraph.size());
    // "\r\n" counts as one line end, so "a\r\nb" leaves "b" and no empty paragraph between. The
    // minimum covers the last paragraph, after which nothing is left to remove.
    text.remove_prefix(text.starts_with(u"\r\n") ? 2 : std::min<std::size_t>(text.size(), 1));
    return paragraph;
}

} // namespace

Ref<PrimitiveFont> PrimitiveFont::Create(const String& face, int height, bool bold, bool italic) {
    auto opened = Platform::Fonts::Face::Open({face.ToUtf8(), height, bold, italic});
    if (!opened) {
        Log::Error("No font can stand in for {0}.", face);
        return nullptr;
    }
    return MakeRef<PrimitiveFont>(MakeRef<GlyphAtlas>(std::move(opened), height), height);
}

PrimitiveFont::PrimitiveFont(Ref<GlyphAtlas> atlas, int height) : m_atlas(std::move(atlas)), m_height(height) {}

Vector2f PrimitiveFont::MeasureText(const String& text, float scale, float spacing) const {
    // Four characters have three gaps; an empty text is kept out of the subtraction.
    const float gaps = text.IsEmpty() ? 0 : (text.Length() - 1) * spacing * scale;
    return {Fit(text.View(), scale, NoLimit).Width + gaps, m_height * scale};
}

String PrimitiveFont::Elide(const String& text, float maximumWidth, float scale) const {
    constexpr char16_t Ellipsis = u'\u2026';
    if (maximumWidth == NoLimit || Fit(text.View(), scale, maximumWidth).Text.size() == text.Length())
        return text;
    const float room = maximumWidth - m_atlas->GetGlyph(Ellipsis).Advance * scale;
    // This also keeps a negative room from reaching `Fit`, where -1 would mean no limit.
    if (room < 0)
        return String::Empty;
    // Blanks at the cut go, so that "Front left" cut after "Front " becomes "Front…".
    std::u16string shown(WithoutTrailingBlanks(Fit(text.View(), scale, room).Text));
    shown += Ellipsis;
    return shown;
}

void PrimitiveFont::DrawText(PrimitiveBuffer& buffer, const DrawState& state, const String& text,
                             const Vector2f& position, float scale, float maximumWidth) const {
    DrawLine(buffer, state, Fit(text.View(), scale, maximumWidth).Text, position, scale);
}

void PrimitiveFont::DrawRightAlignedText(PrimitiveBuffer& buffer, const DrawState& state, const String& text,
                                         const Vector2f& position, float scale, float maximumWidth) const {
    const TextLine line = Fit(text.View(), scale, maximumWidth);
    DrawLine(buffer, state, line.Text, {position.x - line.Width, position.y}, scale);
}

void PrimitiveFont::DrawCenteredText(PrimitiveBuffer& buffer, const DrawState& state, const String& text,
                                     const Vector2f& position, float scale, float maximumWidth, bool flip) const {
    const TextLine line = Fit(text.View(), scale, maximumWidth);
    if (flip) {
        DrawLine(buffer, state, line.Text, {position.x + line.Width / 2, position.y + m_height * scale}, -scale);
        return;
    }
    // At its own size a font is sharp only on whole pixels.
    const float left = position.x - line.Width / 2;
    DrawLine(buffer, state, line.Text, {scale == 1 ? std::round(left) : left, position.y}, scale);
}

Vector2f PrimitiveFont::MeasureWrappedText(const String& text, float scale, float width) const {
    Vector2f size;
    for (const TextLine& line : Wrap(text.View(), scale, width))
        size = {std::max(size.x, line.Width), size.y + m_height * scale};
    return size;
}

void PrimitiveFont::DrawWrappedText(PrimitiveBuffer& buffer, const DrawState& state, const String& text,
                                    const Vector2f& position, int maximumLines, float scale, float width) const {
    // The whole text is wrapped first; lines beyond `maximumLines` are dropped without an
    // ellipsis.
    const std::vector<TextLine> lines = Wrap(text.View(), scale, width);
    for (int row = 0; row < maximumLines && row < std::ssize(lines); ++row)
        DrawLine(buffer, state, lines[row].Text, {position.x, position.y + row * m_height * scale}, scale);
}

PrimitiveFont::TextLine PrimitiveFont::Fit(std::u16string_view text, float scale, float maximumWidth) const {
    float advance = 0;
    std::size_t count = 0;
    for (; count < text.size(); ++count) {
        const float next = advance + m_atlas->GetGlyph(text[count]).Advance;
        // A character that ends exactly at the limit still fits. With advances of 10, a scale of
        // 0.5 and a limit of 12, two characters fit with a width of 10, as a third would reach 15.
        if (maximumWidth != NoLimit && next * scale > maximumWidth)
            break;
        advance = next;
    }
    return {text.substr(0, count), advance * scale};
}

std::vector<PrimitiveFont::TextLine> PrimitiveFont::Wrap(std::u16string_view text, float scale, float width) const {
    std::vector<TextLine> lines;
    // A line end at the very end adds no line: "a\n" gives one, while "a\n\nb" gives three.
    while (!text.empty()) {
        std::u16string_view rest = TakeParagraph(text);
        do {
            // At least one character is taken, or a width narrower than a glyph would loop
            // forever. An empty paragraph passes through once and yields an empty line.
            std::size_t length = std::max<std::size_t>(Fit(rest, scale, width).Text.size(), 1);
            // The search includes the character just after the fitting part, so "ab cd" with room
            // for two breaks after "ab". A blank at index 0 is no break, as it would give an empty
            // line.
            if (length < rest.size())
                if (const std::size_t blank = rest.find_last_of(Blanks, length); blank != rest.npos && blank > 0)
                    length = blank;
            // Measured again, so that the width leaves out the trimmed blanks.
            lines.push_back(Fit(WithoutTrailingBlanks(rest.substr(0, length)), scale, NoLimit));
            // The next line starts at a word. If only blanks remain, `npos` is limited to the size
            // and the paragraph ends.
            rest.remove_prefix(std::min(rest.find_first_not_of(Blanks, length), rest.size()));
        } while (!rest.empty());
    }
    return lines;
}

void PrimitiveFont::DrawLine(PrimitiveBuffer& buffer, const DrawState& state, std::u16string_view text, Vector2f pen,
                             float scale) const {
    for (const char16_t character : text) {
        GlyphAtlas::Glyph glyph = m_atlas->GetGlyph(character);
        if (glyph.IsVisible) {
            glyph.Shape.From = pen + glyph.Shape.From * scale;
            glyph.Shape.To = pen + glyph.Shape.To * scale;
            buffer.AddGlyph(state, *m_atlas, glyph.Shape);
        }
        // Invisible glyphs, too, move the pen.
        pen.x += glyph.Advance * scale;
    }
}

} // namespace UI::Support
