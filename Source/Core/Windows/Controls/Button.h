#pragma once

#include "Core/Windows/SubClassWindow.h"
#include "Platform/Desktop/Controls/ButtonPeer.h"

namespace Core::Windows::Controls {

/// What all buttons share: a click gives their command to the parent's `OnCommand`. Return clicks a focused button that
/// is no check box.
class Button : public SubClassWindow {
public:
    int GetCommand() const { return m_command; }

protected:
    using ButtonPeer = Platform::Desktop::ButtonPeer;

    Button(ButtonPeer::Kind kind, int command) : m_kind(kind), m_command(command) {}

private:
    std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup) override;
    bool OnControlKey(const KeyInput& input) override;
    bool WantsKey(Key key) const override { return key == Key::Return && m_kind != ButtonPeer::Kind::Check; }

    void Click() const { SendCommand(GetParent(), *this, 0, m_command); }

    ButtonPeer::Kind m_kind;
    int m_command;
};

} // namespace Core::Windows::Controls
