/*
 * Turns a press or drag along the bar into a position from 0 to 1 and tells the handler, which
 * reads it from the bar. Input and painting use the same thumb length, so the thumb is drawn where
 * the pointer put it.
 */
#include "UI/Support/Widgets/GxUiScrollbar.h"

#include "UI/Support/Widgets/GxUiSlider.h"
#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Support/Widgets/GxUiTheme.h"

namespace UI::Support {

Vector2i GxUiScrollbar::Measure() const {
    return Oriented(m_orientation, {0, GetSpace().ToPixels(GxUiTheme::ScrollbarThickness)});
}

bool GxUiScrollbar::OnMouse(MouseKind kind, Vector2i point, Vector2f, Modifiers) {
    if (kind != MouseKind::LeftDown && kind != MouseKind::Move)
        return false;
    // A disabled bar still takes the event but changes nothing.
    if (Enabled) {
        const int thumb = GetThumbLength();
        // On a bar of 100 with a thumb of 30, a pointer at 50 gives (50 - 15) / 70 = 0.5. Painting
        // then starts the thumb at 35, centred on 50.
        Position = GetShare(Oriented(m_orientation, point).x - thumb / 2, GetOrientedSize().x - thumb);
        m_handler.OnScrollbarChanged(*this);
    }
    return true;
}

void GxUiScrollbar::OnPaint(const GxUiDrawContext& context, DrawState state) {
    const float brightness = Enabled ? 1 : GxUiTheme::DisabledBrightness;
    const int border = GetSpace().ToPixels(1);
    const Vector2i size = GetOrientedSize();
    const int length = GetThumbLength();
    const int start = static_cast<int>((size.x - length) * Position + 0.5f);
    const Rect2i thumb =
        Inset(Rect2i::FromSize(Oriented(m_orientation, {start, 0}), Oriented(m_orientation, {length, size.y})), border);

    // Each fill lies above the one before, so a border is what the smaller fill on top leaves
    // uncovered.
    state.Blend = PrimitiveBuffer::BlendModes::Opaque;
    context.Fill(state, GetArea(), GxUiTheme::ScrollbarBorder.Scale(brightness));
    context.Fill(state, Inset(GetArea(), border), GxUiTheme::ScrollbarTrackFill.Scale(brightness));
    context.Fill(state, thumb, GxUiTheme::ScrollbarThumbBorder.Scale(brightness));
    context.Fill(state, Inset(thumb, border), GxUiTheme::ScrollbarThumbFill.Scale(brightness));
}

} // namespace UI::Support
