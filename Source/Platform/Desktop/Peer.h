#pragma once

#include "Platform/Desktop/Appearance.h"
#include "Platform/Desktop/Input.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QEvent;
class QObject;
class QWidget;

namespace Platform::Desktop {

class Painter;
class Peer;

/// Hears what happens to a peer, on the main thread. Any call may destroy the peer.
class PeerHandler {
public:
    /// True keeps the input from the widget.
    virtual bool OnMouse(const MouseInput& input) = 0;
    virtual bool OnKey(const KeyInput& input) = 0;
    virtual void OnContextMenu(Point position) = 0;
    virtual void OnGrabLost() = 0;
    /// Whichever peer had the focus before has lost it.
    virtual void OnFocusGained() = 0;
    /// This peer has lost the focus, and no other has gained it.
    virtual void OnFocusLeftProgram() = 0;
    /// The position or size may have changed.
    virtual void OnGeometry() = 0;
    virtual void OnCloseRequest() = 0;

    /// The painter is null for a surface that a graphics library draws on.
    virtual void OnPaint(Painter* painter) = 0;
    virtual void OnMenuCommand(std::uintptr_t id) = 0;
    virtual void OnScroll(int position) = 0;

protected:
    ~PeerHandler() = default;
};

/// What every peer is made from.
struct PeerSetup {
    PeerHandler& Handler;
    Peer* Parent = nullptr; ///< The owner, for a top-level window.
    bool TopLevel = false;
};

/// The widget that stands for a window on the desktop. All of it is for the main thread only.
///
/// A control's peer derives from this class, hands its Qt widget to the constructor and connects the widget's signals
/// with `Context()` as the receiver. Mouse, keys, focus and geometry are reported without further work.
class Peer {
public:
    virtual ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    /// The peer whose widget lies topmost at a point of the screen; null over other programs' windows.
    static Peer* At(Point screenPosition);

    /// Starts to report focus changes. An open menu or drop-down list is none.
    static void WatchFocus();

    PeerHandler& Handler() const { return m_handler; }

    /// In the parent's client area, or on the screen for a top-level window, whose decorations are not counted.
    Rect Bounds() const;
    virtual void SetBounds(const Rect& bounds);

    /// Where the client area lies within the bounds.
    Rect ClientBounds() const;

    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    void SetFont(Font font);
    void SetCursor(Cursor cursor);
    void SetFocus();
    void Raise();
    void Repaint();
    void PaintNow();
    void GrabMouse();
    static void ReleaseMouse();

    /// The title, unless the control has a text of its own.
    virtual std::u16string Text() const;
    virtual void SetText(std::u16string_view text);

    QWidget* Widget() const { return m_widget; }

    /// Calls `heard` each time that the widget is about to paint, so that a test can tell what reached the screen and
    /// when. Null stops it.
    void HearPaints(std::function<void()> heard) { m_paintsHeard = std::move(heard); }

protected:
    /// Takes over a widget that has no parent yet.
    Peer(const PeerSetup& setup, std::unique_ptr<QWidget> widget);

    /// Names the inner widget that holds child windows and whose mouse events count, such as a viewport.
    void SetClientWidget(QWidget* client);
    QWidget* ClientWidget() const { return m_client; }

    /// Names another inner widget that can have the keyboard focus.
    void WatchKeysOf(QWidget* inner);

    /// Goes with the peer at once, whereas the widget lingers until the event in hand is over.
    QObject* Context() const;

private:
    friend class BusyFilter;
    class Filter;
    class PressFilter;

    static Peer* Of(const QWidget* widget);
    static void MoveFocusTo(Peer* peer);

    /// A press into another of the program's windows than the one with the focus gives it the focus at once, as the
    /// window manager does in time. The focus may belong to a window that has been shown and is yet to be activated:
    /// its activation would come after the press, and take the focus from the window that the user chose.
    static void ActivateOnPress(QWidget& window);

    /// True keeps the event from the widget.
    bool Intercept(QObject* receiver, QEvent& event);
    bool InterceptMouse(QEvent& event);

    PeerHandler& m_handler;
    QWidget* m_widget;
    QWidget* m_client;
    std::unique_ptr<Filter> m_filter;
    std::function<void()> m_paintsHeard;
};

} // namespace Platform::Desktop
