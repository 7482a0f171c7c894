/*
 * Lists a text item's four stored fields and draws its frame, title and text, with one margin for
 * both that follows from the text's size.
 */
#include "Model/Plots/Items/PlotText.h"

#include "Model/Base/Project/StoredFields.h"
#include "Model/Plots/Items/PlotPainter.h"

namespace Model::Plots {

void PlotText::ListFields(Base::StoredFields& fields) {
    fields.Add("Title", Title);
    fields.Add("TitleSize", TitleSize);
    fields.Add("Text", Text);
    fields.Add("TextSize", TextSize);
}

void PlotText::Paint(Painter& painter) const {
    const float margin = MarginOf(TextSize.Get());
    const float titleLine = LineHeightOf(TitleSize.Get());
    const float textLine = LineHeightOf(TextSize.Get());
    painter.DrawFrame();

    float top = margin;
    // Without a title, or with a title of no height, the text moves up to the margin.
    if (!Title.Get().IsEmpty() && titleLine > 0) {
        painter.FillWithText(Title.Get(), top, titleLine, margin);
        top += titleLine + textLine / 2;
    }
    painter.FillWithText(Text.Get(), top, textLine, margin);
}

} // namespace Model::Plots
