#pragma once

#include "Platform/Desktop/Peer.h"

namespace Platform::Desktop {

/// Shows an HTML text. It follows no link, loads nothing that the text refers to, and has no menu.
class HtmlPeer final : public Peer {
public:
    explicit HtmlPeer(const PeerSetup& setup);

    void SetHtml(std::u16string_view html);
    /// What it shows, without the markup.
    std::u16string Text() const override;
};

} // namespace Platform::Desktop
