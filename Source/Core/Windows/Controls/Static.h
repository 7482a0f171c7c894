#pragma once

#include "Core/Types/Color.h"
#include "Core/Windows/SubClassWindow.h"

namespace Core::Windows::Controls {

/// A label, which breaks between words when it is too narrow.
class Static final : public SubClassWindow {
public:
    /// In a parent that has the window colour the background is always that.
    static Static* Create(WindowHandle parent, const String& text, bool whiteBackground = false);

    explicit Static(bool whiteBackground) : m_whiteBackground(whiteBackground) {}

    /// On one line, in 96-dpi units.
    Vector2i GetPreferredSize() const;

    void SetTextColor(Color color);
    /// As it is to be on a 96-dpi screen.
    void SetOwnFont(Font font);

private:
    std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup) override;
    void OnDpiChanged() override;

    bool m_whiteBackground;
    Font m_font;
};

} // namespace Core::Windows::Controls
