/*
 * Keeps the application's windows responsive to the display server while one widget's window is
 * busy, without letting the other windows act. While a filter object lives, an application-wide
 * event filter holds back input, painting and geometry events for widgets outside the busy window,
 * and a native filter takes window close messages before the toolkit sees them. Each call to
 * `Serve` runs the event loop briefly and hands back the peers whose windows were asked to close.
 * Destruction removes both filters, then makes up for the withheld resizes and repaints.
 */
#include "Platform/Desktop/BusyFilter.h"

#include "Platform/Desktop/Peer.h"
#include "Platform/Desktop/QtBridge.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace Platform::Desktop {
namespace {

/// Long enough to take a burst of events, short enough to leave the work its time.
constexpr int ServingMilliseconds = 30;

// Waits for the server's answer. The 0 argument has the server create the atom if it does not
// exist yet, and a failed request gives XCB_ATOM_NONE.
xcb_atom_t InternAtom(std::string_view name) {
    xcb_connection_t* const connection = DisplayConnection();
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* const reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // The reply is allocated by xcb and owned by the caller; freeing null after a failure is
    // harmless.
    std::free(reply);
    return atom;
}

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: return true;
    default: return false;
    }
}

} // namespace

class BusyFilter::Filter final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Filter(QWidget& busy)
        : m_busy(&busy), m_protocols(InternAtom("WM_PROTOCOLS")), m_deleteWindow(InternAtom("WM_DELETE_WINDOW")) {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }

    ~Filter() override {
        // Both filters must go before the loop below: otherwise `eventFilter` would swallow the
        // resizes sent there, and could append to `m_moved` while it is being walked.
        qApp->removeNativeEventFilter(this);
        qApp->removeEventFilter(this);
        // What waited is given now, as the toolkit would have given it.
        for (const QPointer<QWidget>& widget : m_moved) {
            if (!widget)
                continue;
            // Only the widget was remembered, so its current size stands in for the old one too.
            QResizeEvent resize(widget->size(), widget->size());
            QApplication::sendEvent(widget, &resize);
        }
        for (const QPointer<QWidget>& widget : m_unpainted)
            if (widget)
                widget->update();
    }

    // Empties the list as it returns it, so a request is reported once.
    std::vector<QPointer<QWidget>> TakeCloseRequests() { return std::exchange(m_closing, {}); }

private:
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* const event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, as a window manager's close message
        // is: 161 & 0x7f gives 33, a client message.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* const request = static_cast<const xcb_client_message_event_t*>(message);
        if (request->format != 32 || request->type != m_protocols || request->data.data32[0] != m_deleteWindow)
            return false;
        if (QWidget* const window = QWidget::find(request->window); window && window->isWindow())
            Remember(m_closing, window);
        // Consumed even when no widget matches, and for the busy window as well.
        return true;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        auto* const widget = qobject_cast<QWidget*>(receiver);
        // Once the busy widget is destroyed, `m_busy` is null and every event passes.
        if (!widget || !m_busy || widget->window() == m_busy->window())
            return false;
        const QEvent::Type type = event->type();
        // Input is dropped for good, unlike the paints and geometry changes below, which are
        // remembered.
        if (IsInput(type))
            return true;
        if (type == QEvent::Paint) {
            Remember(m_unpainted, widget);
            return true;
        }
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange) {
            Remember(m_moved, widget);
            return true;
        }
        return false;
    }

    static void Remember(std::vector<QPointer<QWidget>>& widgets, QWidget* widget) {
        // Compares raw pointers, so a burst of events for one widget leaves one entry.
        if (std::ranges::find(widgets, widget, &QPointer<QWidget>::data) == widgets.end())
            widgets.emplace_back(widget);
    }

    QPointer<QWidget> m_busy;
    const xcb_atom_t m_protocols;
    const xcb_atom_t m_deleteWindow;
    std::vector<QPointer<QWidget>> m_closing;
    std::vector<QPointer<QWidget>> m_unpainted;
    std::vector<QPointer<QWidget>> m_moved;
};

// The peer's widget is dereferenced here, so it must exist.
BusyFilter::BusyFilter(const Peer& busy) : m_filter(std::make_unique<Filter>(*busy.Widget())) {}

BusyFilter::~BusyFilter() = default;

std::vector<const Peer*> BusyFilter::Serve() {
    // Posted calls of ours and the end signals come through socket notifiers; the caller hears the signals itself.
    QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers, ServingMilliseconds);
    std::vector<const Peer*> closing;
    // A window destroyed since its request, or one without a peer, is left out.
    for (const QPointer<QWidget>& window : m_filter->TakeCloseRequests())
        if (const Peer* const peer = window ? Peer::Of(window) : nullptr)
            closing.push_back(peer);
    return closing;
}

} // namespace Platform::Desktop
