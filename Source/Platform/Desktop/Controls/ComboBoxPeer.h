#pragma once

#include "Platform/Desktop/Peer.h"

#include <functional>

class QComboBox;

namespace Platform::Desktop {

/// A drop-down list of texts.
class ComboBoxPeer final : public Peer {
public:
    /// `chosen` is called when the list closes and when the user picks a text, so perhaps twice for one choice.
    ComboBoxPeer(const PeerSetup& setup, std::function<void()> chosen);
    ~ComboBoxPeer() override;

    void Insert(int index, std::u16string_view text);
    void Clear();

    /// -1 for none.
    int Selection() const;
    void Select(int index);

    void DropDown();

private:
    QComboBox& Box() const;
};

} // namespace Platform::Desktop
