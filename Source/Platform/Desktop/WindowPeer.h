#pragma once

#include "Platform/Desktop/MenuItem.h"
#include "Platform/Desktop/Peer.h"

#include <optional>
#include <span>

class QMenuBar;
class QScrollBar;
class QStatusBar;

namespace Platform::Desktop {

struct WindowStyle {
    bool Border = false;    ///< A line of one pixel around it.
    bool Decorated = false; ///< With the window manager's title and frame.
    bool MinimizeAndMaximize = false;
    bool Tool = false;  ///< Above its owner, and below the dialogs that are shown after it.
    bool Modal = false; ///< Keeps input from the program's other windows while it is shown.
    bool StatusBar = false;
    bool VerticalScrollBar = false;
    bool HorizontalScrollBar = false;
    bool NativeSurface = false; ///< The client area is a window of the display server, on which Qt never paints.
};

/// The peer of a window that paints itself: a client area, with a menu bar, a scroll bar and a status bar outside it.
class WindowPeer final : public Peer {
public:
    WindowPeer(const PeerSetup& setup, const WindowStyle& style);

    void SetBounds(const Rect& bounds) override;
    /// A top-level window cannot be made smaller afterwards.
    void SetMinimumClientSize(Size size);

    void Maximize();
    bool IsMaximized() const;
    /// The bounds that the window has when it is not maximised.
    Rect NormalBounds() const;

    /// No items take the bar away.
    void SetMenuBar(const std::vector<MenuItem>& items);
    void SetMenuItemState(std::uintptr_t id, bool enabled, bool checked);

    /// The position runs from 0 to `maximum`. The handler is not told. With a `maximum` of 0 there is nothing to
    /// scroll, and the bar is hidden.
    void SetScrollBar(int maximum, int page, int position);
    void SetStatusText(std::u16string_view text);
    void SetIcon(std::span<const std::uint8_t> png);

    /// The display server's id of a native surface.
    std::uintptr_t NativeWindow() const;

private:
    void ArrangeParts();
    void ApplyMinimumSize();
    bool ShowsScrollBar() const;

    int m_border;
    std::optional<Size> m_minimumClientSize;
    QMenuBar* m_menuBar = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
};

} // namespace Platform::Desktop
