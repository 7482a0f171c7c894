#pragma once

#include "Platform/Desktop/Peer.h"

class QLabel;

namespace Platform::Desktop {

/// Plain text that breaks between words.
class LabelPeer final : public Peer {
public:
    explicit LabelPeer(const PeerSetup& setup);

    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;
    void SetTextColor(Argb color);
    /// Without one the parent shows through.
    void SetBackground(Argb color);

private:
    QLabel& Label() const;
};

} // namespace Platform::Desktop
