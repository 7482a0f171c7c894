#pragma once

#include "Model/Plots/Items/PlotItem.h"

namespace Model::Plots {

inline constexpr float MetresPerPoint = 0.00035277777f;

/// How much higher a line is than its text's nominal height.
inline constexpr float LineSpacing = 1.3f;

constexpr float LineHeightOf(float points) {
    return points * MetresPerPoint * LineSpacing;
}

/// The room on every side of an item's texts.
constexpr float MarginOf(float textPoints) {
    return textPoints * MetresPerPoint / 2;
}

/// Draws in one item's frame, with the steps that the items share. Texts are in the item's foreground colour.
class PlotItem::Painter {
public:
    Painter(const PlotItem& item, const PlotDrawingContext& context, const RenderingContext& view, DrawState& state)
        : Context(context), View(view), State(state), m_item(item) {}

    const PlotDrawingContext& Context;
    const RenderingContext& View;
    DrawState& State;

    /// The background, and the border if the item has one.
    void DrawFrame();
    void DrawBackground();

    /// Leaves the border's colour and width in the state.
    void DrawBorder(const Vector2f& size);

    /// A thinner line than the border's, in the foreground colour.
    void DrawRule(const Vector2f& from, const Vector2f& to);
    float GetRuleWidth() const;

    Vector2f MeasureText(const String& text, float lineHeight) const;
    float MeasureWrappedHeight(const String& text, float lineHeight, float width) const;

    void DrawText(const String& text, const Vector2f& position, float lineHeight,
                  float maximumWidth = UI::Support::PrimitiveFont::NoLimit);
    void DrawRightAlignedText(const String& text, const Vector2f& position, float lineHeight);
    void DrawWrappedText(const String& text, const Vector2f& position, int maximumLines, float lineHeight, float width);

    /// As many lines as fit between `top` and the item's margins.
    void FillWithText(const String& text, float top, float lineHeight, float margin);

private:
    const DrawState& InForeground();

    const PlotItem& m_item;
};

} // namespace Model::Plots
