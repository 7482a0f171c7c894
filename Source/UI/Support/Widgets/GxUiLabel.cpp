#include "UI/Support/Widgets/GxUiLabel.h"

#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Support/Widgets/GxUiTheme.h"

namespace UI::Support {

Vector2i GxUiLabel::Measure() const {
    return {0, GetSpace().ToPixels(GxUiTheme::TextHeight)};
}

void GxUiLabel::OnPaint(const GxUiDrawContext& context, DrawState state) {
    if (m_text.IsEmpty() || !context.Font || GetWidth() <= 0)
        return;

    float textHeight = GxUiTheme::TextHeight * GetSpace().GetScale();
    if (ShrinksToFit) {
        constexpr float SmallestShare = 0.85f;
        const float width = context.Font->MeasureText(m_text, textHeight / context.Font->Height()).x;
        if (width > GetWidth())
            textHeight *= std::max((GetWidth() - 1) / width, SmallestShare);
    }
    const float scale = textHeight / context.Font->Height();
    const int top = static_cast<int>(GetHeight() - textHeight) / 2;
    state.Blend = PrimitiveBuffer::BlendModes::Opaque;
    if (m_alignment == Alignments::Left)
        context.Font->DrawText(context.Buffer, state, m_text, Vector2f(0, top), scale, GetWidth());
    else
        context.Font->DrawRightAlignedText(context.Buffer, state, m_text, Vector2f(GetWidth(), top), scale, GetWidth());
}

} // namespace UI::Support
