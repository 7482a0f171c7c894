#include "Core/Windows/Controls/PushButton.h"

#include "Core/Windows/PaintContext.h"

namespace Core::Windows::Controls {

PushButton* PushButton::Create(WindowHandle parent, const String& text, int command, Style style, bool shield) {
    PushButton* const button = CreateControl(std::make_unique<PushButton>(command, style), parent, text);
    if (button && shield)
        button->GetPeer<ButtonPeer>().ShowShield();
    return button;
}

PushButton::PushButton(int command, Style style)
    : Button(style == Style::Default ? ButtonPeer::Kind::DefaultPush : ButtonPeer::Kind::Push, command) {}

Vector2i PushButton::GetPreferredSize(bool withIcon) const {
    constexpr int LeastWidth = 75;
    constexpr int IconWidth = 16;
    constexpr Vector2i Padding(28, 8);
    const int width = MeasureText(GetText(), {}).x + (withIcon ? IconWidth : 0) + Padding.x;
    return {std::max(LeastWidth, width), Platform::Desktop::LineHeight({}) + Padding.y};
}

} // namespace Core::Windows::Controls
