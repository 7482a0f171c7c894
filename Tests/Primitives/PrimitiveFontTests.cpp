/*
 * Measures and draws text in a font of fixed pitch and compares the results with multiples of one
 * character's width. Drawing fills a shared vertex buffer, which the tests count or inspect and
 * then clear, so that the next draw starts from an empty one.
 */
#include "Primitives/PrimitiveFont.h"

#include <gtest/gtest.h>

namespace UI::Support {
namespace {

/// In a font of fixed pitch, every length is a count of characters.
class PrimitiveFontTest : public testing::Test {
protected:
    // The inverse of the size that the font is created with, which makes a line one unit high.
    static constexpr float Scale = 1.0f / 128;

    // Six vertices make a glyph, so 18 vertices count as three. Clears the buffer for the next
    // draw.
    std::size_t TakeGlyphCount() {
        const std::size_t count = m_buffer.Vertices().size() / 6;
        m_buffer.Clear();
        return count;
    }

    Ref<PrimitiveFont> m_font = PrimitiveFont::Create("monospace", 128);
    // Measured with m_font, which must therefore be declared before it.
    float m_pitch = m_font->MeasureText("x", Scale).x;
    PrimitiveBuffer m_buffer;
};

TEST_F(PrimitiveFontTest, ALineIsOneUnitHighAndStopsBeforeTheCharacterThatDoesNotFit) {
    EXPECT_EQ(m_font->MeasureText("abcd", Scale), (Vector2f{4 * m_pitch, 1}));
    EXPECT_EQ(m_font->MeasureText(nullptr, Scale, 5).x, 0);

    // Three pitches hold three characters exactly, while 2.99 hold two, as no glyph is cut. A
    // negative width acts like 0.
    const std::pair<float, std::size_t> cases[] = {
        {PrimitiveFont::NoLimit, 6}, {3 * m_pitch, 3}, {2.99f * m_pitch, 2}, {0, 0}, {-5, 0}};
    for (const auto& [width, glyphs] : cases) {
        m_font->DrawText(m_buffer, {}, "abcdef", {}, Scale, width);
        EXPECT_EQ(TakeGlyphCount(), glyphs) << width;
    }
}

TEST_F(PrimitiveFontTest, WrapsAtBlanksAndLineEnds) {
    // The limit is 5.5 columns, so rounding cannot decide a case. Blanks at a break add no width,
    // and an empty line counts as a line. A word too long for a line starts on a new one and is
    // then cut: "a bcdefg h" becomes "a", "bcdef" and "g h".
    const struct {
        const char* Text;
        int Columns, Lines;
    } cases[] = {{"", 0, 0},           {"ab cd", 5, 1},        {"ab cde", 3, 2},
                 {"abcde   f", 5, 2},  {"abc\tdef", 3, 2},     {"a\r\nb\nc", 1, 3},
                 {"a\r\n\r\nb", 1, 3}, {"abcdefghijkl", 5, 3}, {"a bcdefg h", 5, 3}};
    for (const auto& test : cases)
        EXPECT_EQ(m_font->MeasureWrappedText(test.Text, Scale, 5.5f * m_pitch),
                  Vector2f(test.Columns * m_pitch, test.Lines))
            << test.Text;
    // Even without any width a line takes one character, which gives three lines.
    EXPECT_EQ(m_font->MeasureWrappedText("abc", Scale, 0).y, 3);

    // The text needs three lines of four columns, but the limit of 2 leaves out "ghi"; the blanks
    // add no glyphs.
    m_font->DrawWrappedText(m_buffer, {}, "abc def ghi", {}, 2, Scale, 4 * m_pitch);
    EXPECT_EQ(TakeGlyphCount(), 6u);
}

TEST_F(PrimitiveFontTest, AlignmentMovesALineAndFlippingTurnsItAboutItsMiddle) {
    const auto takeFirstCorner = [this] {
        const Vector3f corner = m_buffer.Vertices().front().Position;
        m_buffer.Clear();
        return corner;
    };
    m_font->DrawText(m_buffer, {}, "ab", {10, 20}, Scale);
    const Vector3f left = takeFirstCorner();
    m_font->DrawRightAlignedText(m_buffer, {}, "ab", {10, 20}, Scale);
    EXPECT_NEAR(takeFirstCorner().x, left.x - 2 * m_pitch, 1e-4f);
    m_font->DrawCenteredText(m_buffer, {}, "ab", {10, 20}, Scale);
    const Vector3f centered = takeFirstCorner();
    EXPECT_NEAR(centered.x, left.x - m_pitch, 1e-4f);

    m_font->DrawCenteredText(m_buffer, {}, "ab", {10, 20}, Scale, PrimitiveFont::NoLimit, true);
    // A half turn takes the first corner to the opposite side of the line's middle, so the
    // midpoint of both is that middle: x 10, and y 20 plus half the line height.
    EXPECT_NEAR(((centered + takeFirstCorner()) / 2 - Vector3f{10, 20.5f, 0}).Length(), 0, 1e-4f);
}

} // namespace
} // namespace UI::Support
