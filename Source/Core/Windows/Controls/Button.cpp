/*
 * Turns both ways to click a button, the peer's callback and the Return key, into one command for
 * the parent.
 */
#include "Core/Windows/Controls/Button.h"

namespace Core::Windows::Controls {

std::unique_ptr<Platform::Desktop::Peer> Button::CreatePeer(const Platform::Desktop::PeerSetup& setup) {
    return std::make_unique<ButtonPeer>(setup, m_kind, [this] { Click(); });
}

bool Button::OnControlKey(const KeyInput& input) {
    if (!WantsKey(input.Which))
        return false;
    // Releases and repeats are swallowed without a click, so holding Return clicks once.
    if (input.Pressed && !input.Repeat)
        Click();
    return true;
}

} // namespace Core::Windows::Controls
