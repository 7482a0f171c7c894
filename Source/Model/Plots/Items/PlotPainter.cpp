/*
 * Gives the plot items their common drawing steps, all in the item's own frame with the origin at
 * its top left. The steps share one State, which belongs to the caller of Draw: colour, width and
 * layer stay as the last step left them. A background therefore comes first, since it raises the
 * layer for what follows.
 */
#include "Model/Plots/Items/PlotPainter.h"

#include <algorithm>

namespace Model::Plots {
namespace {

// Fonts are drawn by scale, so a line height of twice SharedHeight gives 2.
float FontScaleOf(float lineHeight) {
    return lineHeight / UI::Support::PrimitiveFont::SharedHeight;
}

} // namespace

void PlotItem::Painter::DrawFrame() {
    DrawBackground();
    if (m_item.Border.Get())
        DrawBorder(m_item.Size.Get());
}

void PlotItem::Painter::DrawBackground() {
    State.Color = m_item.BackgroundColor.Get().WithAlpha(255);
    Context.Buffer.AddRectangle(State, 0, 0, m_item.Size.Get().x, m_item.Size.Get().y);
    // What is drawn next lies over the background. Draw returns the raised layer to its caller.
    ++State.Layer;
}

void PlotItem::Painter::DrawBorder(const Vector2f& size) {
    // The selection colour appears only in the normal line mode; in others a selected item keeps
    // its foreground colour.
    const bool showsSelection = m_item.Selected.Get() && View.LineMode == UI::Gx::LineModes::Normal;
    State.Color = (showsSelection ? View.SelectionColor : m_item.ForegroundColor.Get()).WithAlpha(255);
    State.LineWidth = View.LineMode == UI::Gx::LineModes::Scaled ? View.LineWidthScale : 1;
    Context.Buffer.AddRectangleOutline(State, 0, 0, size.x, size.y);
}

float PlotItem::Painter::GetRuleWidth() const {
    return View.LineMode == UI::Gx::LineModes::Scaled ? 0.75f * View.LineWidthScale : 1;
}

void PlotItem::Painter::DrawRule(const Vector2f& from, const Vector2f& to) {
    State.LineWidth = GetRuleWidth();
    Context.Buffer.AddLine(InForeground(), {from.x, from.y, 0}, {to.x, to.y, 0});
}

// Sets the colour and hands back the same state, so text and rules can't inherit the colour of a
// background or a selected border.
const DrawState& PlotItem::Painter::InForeground() {
    State.Color = m_item.ForegroundColor.Get().WithAlpha(255);
    return State;
}

Vector2f PlotItem::Painter::MeasureText(const String& text, float lineHeight) const {
    return Context.Font.MeasureText(text, FontScaleOf(lineHeight));
}

float PlotItem::Painter::MeasureWrappedHeight(const String& text, float lineHeight, float width) const {
    return text.IsEmpty() ? 0 : Context.Font.MeasureWrappedText(text, FontScaleOf(lineHeight), width).y;
}

void PlotItem::Painter::DrawText(const String& text, const Vector2f& position, float lineHeight, float maximumWidth) {
    Context.Font.DrawText(Context.Buffer, InForeground(), text, position, FontScaleOf(lineHeight), maximumWidth);
}

void PlotItem::Painter::DrawRightAlignedText(const String& text, const Vector2f& position, float lineHeight) {
    Context.Font.DrawRightAlignedText(Context.Buffer, InForeground(), text, position, FontScaleOf(lineHeight));
}

void PlotItem::Painter::DrawWrappedText(const String& text, const Vector2f& position, int maximumLines,
                                        float lineHeight, float width) {
    Context.Font.DrawWrappedText(Context.Buffer, InForeground(), text, position, maximumLines, FontScaleOf(lineHeight),
                                 width);
}

void PlotItem::Painter::FillWithText(const String& text, float top, float lineHeight, float margin) {
    const Vector2f size = m_item.Size.Get();
    // A room of 0.0286 with lines of 0.00367 gives 7.8, which is cut to 7 whole lines. A zero line
    // height is caught by the test below, before the result is used.
    const float lines = (size.y - top - margin) / lineHeight;
    // No text has more lines than characters.
    if (lineHeight > 0 && lines >= 1)
        DrawWrappedText(text, {margin, top}, static_cast<int>(std::min<float>(lines, text.Length())), lineHeight,
                        size.x - 2 * margin);
}

} // namespace Model::Plots
