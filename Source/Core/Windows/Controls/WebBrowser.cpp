/*
 * Hands HTML text to a peer that shows it, and passes requests for a context menu to an optional
 * handler.
 */
#include "Core/Windows/Controls/WebBrowser.h"

#include "Platform/Desktop/Controls/HtmlPeer.h"

namespace Core::Windows::Controls {

WebBrowser* WebBrowser::Create(WindowHandle parent, WebBrowserHandler* handler) {
    return CreateControl(std::make_unique<WebBrowser>(handler), parent);
}

void WebBrowser::ShowHTML(const String& html) {
    GetPeer<Platform::Desktop::HtmlPeer>().SetHtml(html.View());
}

std::unique_ptr<Platform::Desktop::Peer> WebBrowser::CreatePeer(const Platform::Desktop::PeerSetup& setup) {
    return std::make_unique<Platform::Desktop::HtmlPeer>(setup);
}

void WebBrowser::OnContextMenu(WindowEvent&, Vector2i) {
    // The handler is given the browser but not the position, so it must find the place for a menu
    // itself.
    if (m_handler)
        m_handler->OnContextMenu(*this);
}

} // namespace Core::Windows::Controls
