#pragma once

#include "Platform/Desktop/Peer.h"

#include "Platform/Desktop/Painter.h"

#include <functional>

class QAbstractButton;

namespace Platform::Desktop {

/// A button of any kind.
class ButtonPeer final : public Peer {
public:
    enum class Kind { Push, DefaultPush, Check, Picture };

    ButtonPeer(const PeerSetup& setup, Kind kind, std::function<void()> clicked);

    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;

    bool IsChecked() const;
    void SetChecked(bool checked);

    /// Shows a copy of the pixels, top row first, at `size` above the text.
    void SetPicture(const PixelView& pixels, Size size);
    /// Marks a command that needs an administrator's rights.
    void ShowShield();

    Size IdealSize() const;

private:
    QAbstractButton& Button() const;
};

} // namespace Platform::Desktop
