#pragma once

#include "Core/Windows/Controls/EditFlags.h"
#include "Core/Windows/SubClassWindow.h"

namespace Core::Windows::Controls {

class TextWindow;

class TextWindowHandler {
public:
    /// The user has changed the text.
    virtual void OnTextChanged(TextWindow& window) = 0;

protected:
    ~TextWindowHandler() = default;
};

/// A text of many lines, with CR LF between them.
class TextWindow final : public SubClassWindow {
public:
    /// The handler may be null.
    static TextWindow* Create(WindowHandle parent, TextWindowHandler* handler, EditFlags flags = {});

    TextWindow(TextWindowHandler* handler, EditFlags flags) : m_handler(handler), m_editFlags(flags) {}

    /// Selects all of a text that can be edited.
    void SetText(const String& text);

private:
    std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup) override;
    bool WantsKey(Key key) const override { return key == Key::Return && !m_editFlags.ReadOnly; }

    TextWindowHandler* m_handler;
    EditFlags m_editFlags;
};

} // namespace Core::Windows::Controls
