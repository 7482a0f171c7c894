/*
 * Records a window's text at each paint through a callback on its peer, which holds this object's
 * address until the destructor withdraws it.
 */
#include "Core/Windows/PeerLink.h"
#include "Tests/Support/Desktop/DesktopTest.h"

namespace Tests {

PaintedTexts::PaintedTexts(Core::Windows::WindowHandle window) : m_window(window) {
    if (Platform::Desktop::Peer* const peer = Core::Windows::PeerLink::PeerOf(window))
        peer->HearPaints([this] { m_texts.push_back(m_window.GetText().ToUtf8()); });
    else
        ADD_FAILURE() << "The window has no peer";
}

PaintedTexts::~PaintedTexts() {
    // Looked up anew, as the peer may have gone since.
    if (Platform::Desktop::Peer* const peer = Core::Windows::PeerLink::PeerOf(m_window))
        peer->HearPaints(nullptr);
}

} // namespace Tests
