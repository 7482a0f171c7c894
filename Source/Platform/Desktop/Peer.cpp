/*
 * Binds a peer to its Qt widget and turns the widget's events into calls on the handler. Events
 * come through the peer's filter to `Intercept`, which hands mouse events to `InterceptMouse`.
 * Focus changes come from the application or from `SetFocus`, and `MoveFocusTo` reports them. The
 * map leads from a widget back to its peer, and two pointers record who has the focus and who has
 * the mouse. A handler may destroy its peer, so code that needs the peer after such a call checks
 * a guarded pointer or the map first.
 */
#include "Platform/Desktop/Peer.h"

#include "Platform/Desktop/InputTranslation.h"
#include "Platform/Desktop/Pointer.h"
#include "Platform/Desktop/QtBridge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <unordered_map>
#include <utility>

namespace Platform::Desktop {
namespace {

std::unordered_map<const QWidget*, Peer*> peersByWidget;
Peer* focusedPeer = nullptr;
Peer* grabbingPeer = nullptr;

bool IsMenuOrDropDown(const QWidget& widget) {
    return widget.window()->windowType() == Qt::Popup || qobject_cast<const QMenuBar*>(&widget);
}

} // namespace

// One filter serves the outer widget, the client widget and the watched inner ones, so `Intercept`
// tells them apart by the receiver.
class Peer::Filter final : public QObject {
public:
    explicit Filter(Peer& peer) : m_peer(peer) {}

    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QPointer<Filter> alive(this);
        // The filter goes with its peer, so a null pointer means that the handler destroyed the
        // peer. The event then stops here instead of reaching a widget that is about to be
        // deleted.
        return m_peer.Intercept(receiver, *event) || !alive;
    }

private:
    Peer& m_peer;
};

/// Hears every press of a mouse button in the program.
class Peer::PressFilter final : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && receiver->isWidgetType())
            ActivateOnPress(*static_cast<QWidget*>(receiver)->window());
        return false;
    }
};

Peer::Peer(const PeerSetup& setup, std::unique_ptr<QWidget> widget)
    : m_handler(setup.Handler),
      m_widget(widget.release()),
      m_client(m_widget),
      m_filter(std::make_unique<Filter>(*this)) {
    // The flags are passed on because `setParent` would otherwise clear the window flag and turn
    // the window into a child.
    if (setup.Parent && setup.TopLevel)
        m_widget->setParent(setup.Parent->m_widget->window(), m_widget->windowFlags());
    else if (setup.Parent)
        m_widget->setParent(setup.Parent->m_client);
    // Qt shows children together with their parent unless they were hidden explicitly.
    m_widget->hide();
    // Otherwise a mouse event that this widget ignores would go on to its parent, and the parent's
    // peer would report it as well.
    m_widget->setAttribute(Qt::WA_NoMousePropagation);
    m_widget->setMouseTracking(true);
    m_widget->installEventFilter(m_filter.get());
    peersByWidget.emplace(m_widget, this);
}

Peer::~Peer() {
    // The filter goes first, so that hiding the widget and moving the focus below no longer reach
    // the handler.
    m_filter.reset();
    // From here on `Of` finds the parent's peer for this widget, if it has one, which is how the
    // parent can gain the focus below.
    peersByWidget.erase(m_widget);
    if (grabbingPeer == this)
        ReleaseMouse();
    if (focusedPeer == this)
        focusedPeer = nullptr;

    // Left alone, Qt would hand the focus to whichever control comes next.
    if (!m_widget->isWindow() && m_widget->isAncestorOf(m_widget->window()->focusWidget()))
        m_widget->parentWidget()->setFocus();
    m_widget->hide();
    // The peer may be destroyed from within one of the widget's own events, so the deletion waits.
    m_widget->deleteLater();
}

void Peer::SetClientWidget(QWidget* client) {
    m_client = client;
    client->setAttribute(Qt::WA_NoMousePropagation);
    client->setMouseTracking(true);
    client->installEventFilter(m_filter.get());
}

void Peer::WatchKeysOf(QWidget* inner) {
    inner->installEventFilter(m_filter.get());
}

QObject* Peer::Context() const {
    return m_filter.get();
}

Peer* Peer::Of(const QWidget* widget) {
    // The climb ends at the window, so a dialog without a peer is not taken for its owner.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (const auto found = peersByWidget.find(widget); found != peersByWidget.end())
            return found->second;
    return nullptr;
}

Peer* Peer::At(Point screenPosition) {
    return Of(QApplication::widgetAt(ToQt(screenPosition)));
}

Rect Peer::Bounds() const {
    return FromQt(m_widget->geometry());
}

void Peer::SetBounds(const Rect& bounds) {
    m_widget->setGeometry(ToQt(bounds));
}

Rect Peer::ClientBounds() const {
    return FromQt(QRect(m_client->mapTo(m_widget, QPoint()), m_client->size()));
}

void Peer::SetVisible(bool visible) {
    // Showing may run a handler that destroys the peer. The widget can outlive it for a while, so
    // the map is asked as well as the pointer.
    const QPointer<QWidget> widget = m_widget;
    widget->setVisible(visible);
    if (!visible || !widget || !widget->isWindow() || Of(widget) != this)
        return;

    // A window remembers which of its widgets last had the focus, and that one gets it back.
    Peer* const remembered = Of(widget->focusWidget());
    (remembered ? remembered : this)->SetFocus();
}

void Peer::SetEnabled(bool enabled) {
    m_widget->setEnabled(enabled);
}

void Peer::SetFont(Font font) {
    m_widget->setFont(ToQt(font));
}

void Peer::SetCursor(Cursor cursor) {
    m_client->setCursor(ToQt(cursor));
}

void Peer::SetFocus() {
    // The copy stays usable if a focus handler destroys the peer, as the widget is deleted later.
    QWidget* const widget = m_widget;
    widget->setFocus();
    if (!widget->window()->isVisible() || Of(widget) != this)
        return;

    if (!widget->isActiveWindow())
        widget->activateWindow();
    // The window manager answers later, but the caller counts on the focus from now on.
    if (Of(widget->window()->focusWidget()) == this)
        MoveFocusTo(this);
}

void Peer::WatchFocus() {
    static PressFilter pressFilter;
    qApp->installEventFilter(&pressFilter);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* before, QWidget* now) {
        if (now && IsMenuOrDropDown(*now))
            return;
        // A window that goes inactive takes nothing from one that has been given the focus since.
        if (now || Of(before) == focusedPeer)
            MoveFocusTo(Of(now));
    });
}

// Repeated news is dropped, so when Qt confirms a change that `SetFocus` has already reported, the
// handler does not hear it twice.
void Peer::MoveFocusTo(Peer* peer) {
    if (peer == focusedPeer)
        return;
    // The new state is in place before a handler runs, so calls back into this class see it. If
    // `peer` is null, `before` is not, as the two differ.
    Peer* const before = std::exchange(focusedPeer, peer);
    if (peer)
        peer->m_handler.OnFocusGained();
    else
        before->m_handler.OnFocusLeftProgram();
}

void Peer::ActivateOnPress(QWidget& window) {
    if (!focusedPeer || focusedPeer->m_widget->window() == &window)
        return;
    Peer* const remembered = Of(window.focusWidget());
    Peer* const target = remembered ? remembered : Of(&window);
    if (!target)
        return;
    // The toolkit may still count this window active, as the other one's activation has not come yet, but the window
    // manager must hear of this one after it.
    if (window.isActiveWindow())
        window.activateWindow();
    // `SetFocus` activates a window that is not active, so the window manager gets a request in
    // both cases.
    target->SetFocus();
}

void Peer::Raise() {
    if (m_widget->isWindow()) {
        // Only the minimized flag is cleared, so a maximized window stays maximized.
        m_widget->setWindowState(m_widget->windowState() & ~Qt::WindowMinimized);
        m_widget->activateWindow();
    }
    m_widget->raise();
}

void Peer::Repaint() {
    m_client->update();
}

void Peer::PaintNow() {
    m_widget->repaint();
}

void Peer::GrabMouse() {
    // An open popup has a grab of its own, so the request is dropped meanwhile.
    if (!m_client->isVisible() || grabbingPeer == this || QApplication::activePopupWidget())
        return;
    // The former holder hears of its loss last, when the new grab is already in force.
    Peer* const before = std::exchange(grabbingPeer, this);
    m_client->grabMouse();
    if (before)
        before->m_handler.OnGrabLost();
}

// Whoever lets go by this call is not told through `OnGrabLost`; `Intercept` adds that call when
// the grab ends from outside.
void Peer::ReleaseMouse() {
    if (Peer* const peer = std::exchange(grabbingPeer, nullptr))
        peer->m_client->releaseMouse();
}

std::u16string Peer::Text() const {
    return FromQt(m_widget->windowTitle());
}

void Peer::SetText(std::u16string_view text) {
    m_widget->setWindowTitle(ToQt(text));
}

bool Peer::Intercept(QObject* receiver, QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    // Filters see the events of disabled widgets too, hence the question. Mouse events on the
    // frame around a separate client widget are not reported.
    case QEvent::Wheel: return receiver == m_client && m_client->isEnabled() && InterceptMouse(event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys that a child has passed over come by here too.
        return receiver == m_widget->window()->focusWidget() &&
               m_handler.OnKey(TranslateKey(static_cast<QKeyEvent&>(event)));
    case QEvent::ContextMenu:
        // The mouse's own context menu is reported by `InterceptMouse` when the right button goes
        // up, so only the keyboard's counts here.
        if (static_cast<QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard &&
            receiver == QApplication::focusWidget())
            m_handler.OnContextMenu(FromQt(m_client->mapFromGlobal(QCursor::pos())));
        return false;
    case QEvent::Paint:
        if (receiver == m_widget && m_paintsHeard)
            m_paintsHeard();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange: m_handler.OnGeometry(); return false;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
        // A window that is hidden, inactive or blocked by a modal one must not keep the mouse. The
        // release comes first, since the handler may destroy the peer.
        if (grabbingPeer == this) {
            ReleaseMouse();
            m_handler.OnGrabLost();
        }
        return false;
    case QEvent::Close:
        // Qt would hide the window if the event stayed accepted. Whether it closes is left to the
        // handler.
        event.ignore();
        // Another thread may be waiting for an open menu, and could not be stopped from inside the menu's loop.
        if (QWidget* const popup = QApplication::activePopupWidget())
            popup->close();
        else
            m_handler.OnCloseRequest();
        return true;
    default: return false;
    }
}

bool Peer::InterceptMouse(QEvent& event) {
    auto input = TranslateMouse(static_cast<QSinglePointEvent&>(event));
    if (!input)
        return false;
    Pointer::Unwrap(*input);
    // True drops the outdated move before the handler sees it.
    if (input->Kind == MouseKind::Move && Pointer::IsStale(input->ScreenPosition))
        return true;

    // `Context()` is the filter, which the destructor resets at once, so this tells whether
    // `OnMouse` destroyed the peer. The context menu is then left out; otherwise it follows even a
    // consumed release.
    const QPointer<QObject> alive = Context();
    const bool consumed = m_handler.OnMouse(*input);
    if (alive && input->Kind == MouseKind::RightUp)
        m_handler.OnContextMenu(input->Position);
    if (consumed)
        event.accept();
    return consumed;
}

} // namespace Platform::Desktop
