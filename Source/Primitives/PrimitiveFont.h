#pragma once

#include "Primitives/PrimitiveBuffer.h"

namespace UI::Support {

/// A font for primitive buffers. Text runs along +x with its lines going along +y; a position is the top of the line.
/// Lengths are the font's pixels times `scale`. Any thread may use it.
class PrimitiveFont final : public Core::ReferenceCounted {
public:
    using DrawState = PrimitiveBuffer::DrawState;

    /// As a maximum width: there is none.
    static constexpr float NoLimit = -1;

    /// The height of the font that the scene's labels and the plots share.
    static constexpr int SharedHeight = 128;

    /// `height` is that of a line, in pixels. Null when no font at all is installed.
    static Ref<PrimitiveFont> Create(const String& face, int height, bool bold = false, bool italic = false);

    /// A new font like the shared one.
    static Ref<PrimitiveFont> CreateShared() { return Create("Arial", SharedHeight); }

    PrimitiveFont(Ref<GlyphAtlas> atlas, int height);

    int Height() const { return m_height; }

    /// The width of one line and its height. `spacing` is added between characters, in the font's pixels.
    Vector2f MeasureText(const String& text, float scale = 1, float spacing = 0) const;

    /// The text when it fits the width; else as much of it as fits with an ellipsis after it, so that a cut name
    /// cannot pass for a shorter one. Empty when not even the ellipsis fits.
    String Elide(const String& text, float maximumWidth, float scale = 1) const;

    /// These stop before the first character that would end beyond the maximum width.
    void DrawText(PrimitiveBuffer& buffer, const DrawState& state, const String& text, const Vector2f& position,
                  float scale = 1, float maximumWidth = NoLimit) const;
    void DrawRightAlignedText(PrimitiveBuffer& buffer, const DrawState& state, const String& text,
                              const Vector2f& position, float scale = 1, float maximumWidth = NoLimit) const;

    /// `flip` turns the text by half a turn about its middle.
    void DrawCenteredText(PrimitiveBuffer& buffer, const DrawState& state, const String& text, const Vector2f& position,
                          float scale = 1, float maximumWidth = NoLimit, bool flip = false) const;

    /// Lines break at blanks, tabs and line ends, and within a word only where it alone is wider than `width`.
    Vector2f MeasureWrappedText(const String& text, float scale, float width) const;
    void DrawWrappedText(PrimitiveBuffer& buffer, const DrawState& state, const String& text, const Vector2f& position,
                         int maximumLines, float scale, float width) const;

private:
    struct TextLine {
        std::u16string_view Text;
        float Width = 0;
    };

    TextLine Fit(std::u16string_view text, float scale, float maximumWidth) const;
    std::vector<TextLine> Wrap(std::u16string_view text, float scale, float width) const;
    void DrawLine(PrimitiveBuffer& buffer, const DrawState& state, std::u16string_view text, Vector2f pen,
                  float scale) const;

    Ref<GlyphAtlas> m_atlas;
    int m_height;
};

} // namespace UI::Support
