#pragma once

#include "Platform/Desktop/Peer.h"

#include <functional>

class QTabWidget;

namespace Platform::Desktop {

/// A row of tabs above an empty frame.
class TabsPeer final : public Peer {
public:
    /// `chosen` gets the index of the tab that the user has gone to.
    TabsPeer(const PeerSetup& setup, std::function<void(int)> chosen);

    void Add(std::u16string_view title);
    void Select(int index);

    /// Inside the frame.
    Rect PageBounds() const;

private:
    QTabWidget& Tabs() const;
};

} // namespace Platform::Desktop
