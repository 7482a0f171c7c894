/*
 * Reports a click for a press and a release that both fall inside the picture. The press sets two
 * flags, moves keep the pointer flag current for painting, and the release ends the press.
 */
#include "UI/Support/Widgets/GxUiButton.h"

#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Support/Widgets/GxUiTheme.h"

#include <utility>

namespace UI::Support {

Vector2i GxUiButton::Measure() const {
    const Vector2f size = m_size.ToFloat() * GetSpace().GetScale();
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

bool GxUiButton::OnMouse(MouseKind kind, Vector2i point, Vector2f, Modifiers) {
    switch (kind) {
    case MouseKind::LeftDown: m_isPressed = m_isPointerInside = Enabled; return true;
    case MouseKind::Move: m_isPointerInside = GetArea().Contains(point); return true;
    case MouseKind::LeftUp:
        // The press is cleared before the call because the handler may destroy the button, so no
        // member may be touched after it. A press while disabled leaves the flag false.
        if (std::exchange(m_isPressed, false) && GetArea().Contains(point))
            m_handler.OnButtonClicked(*this);
        return true;
    default: return false;
    }
}

void GxUiButton::OnPaint(const GxUiDrawContext& context, DrawState state) {
    float brightness = Enabled ? GxUiTheme::NormalBrightness : GxUiTheme::DisabledBrightness;
    if (m_isPressed && m_isPointerInside)
        brightness = GxUiTheme::PressedBrightness;
    context.DrawImage(state, GetArea(), m_image, GxUiTheme::ButtonTint.Scale(brightness));
}

} // namespace UI::Support
