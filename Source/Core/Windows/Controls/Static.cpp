/*
 * Puts a label peer behind a window, measures its text in 96-dpi units and gives the peer its font
 * in pixels.
 */
#include "Core/Windows/Controls/Static.h"

#include "Core/Windows/PaintContext.h"
#include "Platform/Desktop/Controls/LabelPeer.h"

namespace Core::Windows::Controls {

using Platform::Desktop::LabelPeer;

Static* Static::Create(WindowHandle parent, const String& text, bool whiteBackground) {
    return CreateControl(std::make_unique<Static>(whiteBackground), parent, text);
}

Vector2i Static::GetPreferredSize() const {
    return MeasureText(GetText(), m_font) + Vector2i(0, 1);
}

void Static::SetTextColor(Color color) {
    GetPeer<LabelPeer>().SetTextColor(color.ToArgb());
}

void Static::SetOwnFont(Font font) {
    // Kept unscaled, so that each change of resolution scales from the 96-dpi font and rounding
    // does not add up.
    m_font = font;
    OnDpiChanged();
}

std::unique_ptr<Platform::Desktop::Peer> Static::CreatePeer(const Platform::Desktop::PeerSetup& setup) {
    auto peer = std::make_unique<LabelPeer>(setup);
    // Either condition is enough; with neither, the peer keeps the background it was made with.
    if (m_whiteBackground || HasFlags(GetFlags(), WindowFlags::WindowColor))
        peer->SetBackground(Platform::Desktop::GetSystemColor(SystemColor::Window));
    return peer;
}

void Static::OnDpiChanged() {
    GetPeer().SetFont({ToPixels(m_font.Dpi), m_font.Bold});
}

} // namespace Core::Windows::Controls
