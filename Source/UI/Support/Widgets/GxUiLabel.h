#pragma once

#include "UI/Support/Widgets/GxUiWindow.h"

namespace UI::Support {

/// One line of white text. It asks for no width, and ends a text that does not fit in an ellipsis.
class GxUiLabel final : public GxUiWindow {
public:
    enum class Alignments : std::int32_t { Left = 0, Right = 1 };

    explicit GxUiLabel(GxUiWindow* parent, Alignments alignment = Alignments::Left)
        : GxUiWindow(parent), m_alignment(alignment) {}

    /// Whether a text that is too long is set a little smaller before it is cut.
    bool ShrinksToFit = false;

    const String& GetText() const { return m_text; }
    void SetText(const String& text) { m_text = text; }

    /// The text height in pixels, and the text as it is drawn in this label's width.
    float GetTextHeight(const PrimitiveFont& font) const;
    String GetShownText(const PrimitiveFont& font) const;

    Vector2i Measure() const override;
    void OnPaint(const GxUiDrawContext& context, DrawState state) override;

private:
    Alignments m_alignment;
    String m_text;
};

} // namespace UI::Support
