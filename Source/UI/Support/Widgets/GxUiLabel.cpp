/*
 * Draws one line of text, centred vertically in the label. Drawing settles the height first, then
 * cuts the text at that height, so shrinking comes before the ellipsis.
 */
#include "UI/Support/Widgets/GxUiLabel.h"

#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Support/Widgets/GxUiTheme.h"

namespace UI::Support {

Vector2i GxUiLabel::Measure() const {
    // With a width of 0, the label gets room in a row only from its stretch value.
    return {0, GetSpace().ToPixels(GxUiTheme::TextHeight)};
}

float GxUiLabel::GetTextHeight(const PrimitiveFont& font) const {
    const float textHeight = GxUiTheme::TextHeight * GetSpace().GetScale();
    if (!ShrinksToFit)
        return textHeight;
    constexpr float SmallestShare = 0.85f;
    const float width = font.MeasureText(m_text, textHeight / font.Height()).x;
    // With a height of 20 and a text 200 wide, a label of 181 gives 20 * 180 / 200 = 18. A label
    // of 101 would give 10, so the smallest share holds it at 17 and the text is cut.
    return width > GetWidth() ? textHeight * std::max((GetWidth() - 1) / width, SmallestShare) : textHeight;
}

String GxUiLabel::GetShownText(const PrimitiveFont& font) const {
    return font.Elide(m_text, static_cast<float>(GetWidth()), GetTextHeight(font) / font.Height());
}

void GxUiLabel::OnPaint(const GxUiDrawContext& context, DrawState state) {
    if (m_text.IsEmpty() || !context.Font || GetWidth() <= 0)
        return;

    const float textHeight = GetTextHeight(*context.Font);
    const float scale = textHeight / context.Font->Height();
    const String shown = GetShownText(*context.Font);
    const int top = static_cast<int>(GetHeight() - textHeight) / 2;
    state.Blend = PrimitiveBuffer::BlendModes::Opaque;
    if (m_alignment == Alignments::Left)
        context.Font->DrawText(context.Buffer, state, shown, Vector2f(0, top), scale, GetWidth());
    else
        context.Font->DrawRightAlignedText(context.Buffer, state, shown, Vector2f(GetWidth(), top), scale, GetWidth());
}

} // namespace UI::Support
