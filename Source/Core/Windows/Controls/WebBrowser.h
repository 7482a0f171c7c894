#pragma once

#include "Core/Windows/SubClassWindow.h"

namespace Core::Windows::Controls {

class WebBrowser;

class WebBrowserHandler {
public:
    virtual void OnContextMenu(WebBrowser& browser) = 0;

protected:
    ~WebBrowserHandler() = default;
};

/// Shows an HTML text. It loads nothing from the network or the disk, and follows no link.
class WebBrowser final : public SubClassWindow {
public:
    /// The handler may be null.
    static WebBrowser* Create(WindowHandle parent, WebBrowserHandler* handler = nullptr);

    explicit WebBrowser(WebBrowserHandler* handler) : m_handler(handler) {}

    void ShowHTML(const String& html);

private:
    std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup) override;
    void OnContextMenu(WindowEvent& event, Vector2i position) override;

    WebBrowserHandler* m_handler;
};

} // namespace Core::Windows::Controls
