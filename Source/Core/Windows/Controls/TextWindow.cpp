/*
 * Wraps a text edit peer and passes its changes on to an optional handler.
 */
#include "Core/Windows/Controls/TextWindow.h"

#include "Platform/Desktop/Controls/TextEditPeer.h"

namespace Core::Windows::Controls {

using Platform::Desktop::TextEditPeer;

TextWindow* TextWindow::Create(WindowHandle parent, TextWindowHandler* handler, EditFlags flags) {
    return CreateControl(std::make_unique<TextWindow>(handler, flags), parent);
}

void TextWindow::SetText(const String& text) {
    WindowHandle::SetText(text);
    if (!m_editFlags.ReadOnly)
        GetPeer<TextEditPeer>().SelectAll();
}

std::unique_ptr<Platform::Desktop::Peer> TextWindow::CreatePeer(const Platform::Desktop::PeerSetup& setup) {
    return std::make_unique<TextEditPeer>(setup, m_editFlags.Border, m_editFlags.ReadOnly, [this] {
        // Posted and not called directly, so the handler runs after the peer's callback has
        // returned and may find a text that has changed again since.
        if (m_handler)
            PostInvoke([this] { m_handler->OnTextChanged(*this); });
    });
}

} // namespace Core::Windows::Controls
