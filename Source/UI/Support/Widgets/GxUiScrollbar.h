#pragma once

#include "UI/Support/Widgets/GxUiWindow.h"

namespace UI::Support {

class GxUiScrollbar;

class GxUiScrollbarHandler {
public:
    virtual void OnScrollbarChanged(GxUiScrollbar& scrollbar) = 0;

protected:
    ~GxUiScrollbarHandler() = default;
};

/// A bar whose thumb centres on the pointer.
class GxUiScrollbar final : public GxUiWindow {
public:
    GxUiScrollbar(GxUiWindow* parent, Orientations orientation, GxUiScrollbarHandler& handler)
        : GxUiWindow(parent), m_orientation(orientation), m_handler(handler) {}

    bool Enabled = true;
    float ThumbFraction = 1; ///< The share of the content that shows.
    float Position = 0;      ///< 0 to 1.

    Vector2i Measure() const override;
    bool OnMouse(MouseKind kind, Vector2i point, Vector2f wheel, Modifiers modifiers) override;
    void OnPaint(const GxUiDrawContext& context, DrawState state) override;

private:
    /// Along the bar, and across it.
    Vector2i GetOrientedSize() const { return Oriented(m_orientation, GetRect().GetSize()); }
    int GetThumbLength() const { return static_cast<int>(GetOrientedSize().x * ThumbFraction + 0.5f); }

    Orientations m_orientation;
    GxUiScrollbarHandler& m_handler;
};

} // namespace UI::Support
