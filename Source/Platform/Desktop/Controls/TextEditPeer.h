#pragma once

#include "Platform/Desktop/Peer.h"

#include <functional>

class QPlainTextEdit;

namespace Platform::Desktop {

/// Lines of plain text that break between words. Its text has CR LF between paragraphs.
class TextEditPeer final : public Peer {
public:
    /// `edited` is called whenever the user has changed the text.
    TextEditPeer(const PeerSetup& setup, bool border, bool readOnly, std::function<void()> edited);

    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;
    void SelectAll();

private:
    QPlainTextEdit& Edit() const;
};

} // namespace Platform::Desktop
