#pragma once

#include "Platform/Desktop/Peer.h"

#include <functional>

class QLineEdit;

namespace Platform::Desktop {

/// One line of text to type in.
class LineEditPeer final : public Peer {
public:
    /// `edited` is called whenever the user has changed the text.
    LineEditPeer(const PeerSetup& setup, bool border, bool readOnly, std::function<void()> edited);

    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;
    void SelectAll();
    void SetTextColor(Argb color);

private:
    QLineEdit& Edit() const;
};

} // namespace Platform::Desktop
