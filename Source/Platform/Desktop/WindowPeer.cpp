/*
 * Puts a window together from an outer frame widget, a client area inside it and optional bars
 * beside the client area. Both widgets report back through `WindowPart`, so a resize of the frame
 * leads to `ArrangeParts` and a paint of the client area to the handler's `OnPaint`.
 * `ArrangeParts` cuts the bars from the frame's rectangle and leaves the rest to the client area;
 * `ApplyMinimumSize` does the same sum in reverse. Resizing can run code that destroys the peer,
 * so the methods that go on afterwards first ask a `QPointer` to the context object whether it
 * still exists.
 */
#include "Platform/Desktop/WindowPeer.h"

#include "Platform/Desktop/Painter.h"
#include "Platform/Desktop/QtBridge.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <xcb/xcb.h>

#include <functional>

namespace Platform::Desktop {
namespace {

/// The graphics library talks to the display server on a connection of its own, which must not overtake Qt's.
void WaitForDisplayServer() {
    // The server answers the requests of one connection in order, so this reply proves that it has
    // handled what was sent before. The focus itself is of no interest; the reply is allocated by
    // xcb and has to be freed here.
    xcb_connection_t* const connection = DisplayConnection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

/// Calls back for as long as the peer that asked for it lives.
class WindowPart : public QWidget {
public:
    // Until this is called the context is null, and events that arrive earlier are dropped.
    void Bind(QObject* context, std::function<void()> call) {
        m_context = context;
        m_call = std::move(call);
    }

protected:
    // The call usually captures the peer, and the widget may still get events once the peer's
    // context is gone. The `QPointer` is null by then, which keeps the call from running on a dead
    // object.
    void CallBack() const {
        if (m_context)
            m_call();
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_call;
};

/// The outer widget; it calls back when it is resized.
class WindowFrame final : public WindowPart {
public:
    WindowFrame(bool topLevel, const WindowStyle& style) : m_border(style.Border) {
        if (!topLevel)
            return;
        // Staying on top of every window would hide the dialogs that the program opens, even those of its owner.
        Qt::WindowFlags flags = style.Tool ? Qt::Tool : style.Modal || !style.Decorated ? Qt::Dialog : Qt::Window;
        // `CustomizeWindowHint` switches off Qt's default set of decorations, so that just the
        // hints named here and below apply.
        if (style.Decorated)
            flags |=
                Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        flags.setFlag(Qt::FramelessWindowHint, !style.Decorated);
        flags.setFlag(Qt::WindowMinMaxButtonsHint, style.MinimizeAndMaximize);
        setWindowFlags(flags);
        setWindowModality(style.Modal ? Qt::ApplicationModal : Qt::NonModal);
    }

private:
    void resizeEvent(QResizeEvent*) override { CallBack(); }

    // The line lies on the frame's outermost pixels, which stay uncovered because `ArrangeParts`
    // moves the parts in by the same border.
    void paintEvent(QPaintEvent*) override {
        if (!m_border)
            return;
        QPainter painter(this);
        Painter(painter).Frame(FromQt(rect()), GetSystemColor(SystemColor::AppWorkspace));
    }

    bool m_border;
};

/// The client area; it calls back when it is to be painted.
class WindowCanvas final : public WindowPart {
public:
    WindowCanvas(QWidget& frame, bool nativeSurface) : m_nativeSurface(nativeSurface) {
        setParent(&frame);
        // With this policy a right click arrives as ordinary mouse events instead of turning into
        // a context menu event, here or in the parent.
        setContextMenuPolicy(Qt::PreventContextMenu);
        if (!nativeSurface)
            return;
        // The client area gets a display server window of its own, and Qt neither fills its
        // background nor buffers it. Otherwise Qt would paint over what the graphics library has
        // drawn.
        for (const auto attribute :
             {Qt::WA_NativeWindow, Qt::WA_PaintOnScreen, Qt::WA_NoSystemBackground, Qt::WA_OpaquePaintEvent})
            setAttribute(attribute);
    }

    // A null engine goes with `WA_PaintOnScreen`: it tells Qt that its painters cannot draw here.
    QPaintEngine* paintEngine() const override { return m_nativeSurface ? nullptr : QWidget::paintEngine(); }

private:
    void paintEvent(QPaintEvent*) override { CallBack(); }
    // Qt's own versions of these three ignore the event, which then passes to the parent widget.
    // The empty bodies leave it accepted, so it ends here.
    void mousePressEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}
    void keyPressEvent(QKeyEvent*) override {}

    bool m_nativeSurface;
};

} // namespace

WindowPeer::WindowPeer(const PeerSetup& setup, const WindowStyle& style)
    : Peer(setup, std::make_unique<WindowFrame>(setup.TopLevel, style)), m_border(style.Border ? 1 : 0) {
    static_cast<WindowFrame*>(Widget())->Bind(Context(), [this] { ArrangeParts(); });

    auto* const canvas = new WindowCanvas(*Widget(), style.NativeSurface);
    // Qt cannot paint on a native surface, so the handler gets null and has to draw by other
    // means. Otherwise the painter lives only as long as this call, and the handler must not keep
    // it.
    canvas->Bind(Context(), [this, canvas, native = style.NativeSurface] {
        if (native)
            return Handler().OnPaint(nullptr);
        QPainter qtPainter(canvas);
        Painter painter(qtPainter);
        Handler().OnPaint(&painter);
    });
    SetClientWidget(canvas);
    Widget()->setFocusProxy(canvas);

    if (style.StatusBar)
        m_statusBar = new QStatusBar(Widget());
    // There is one scroll bar at most, and the vertical one wins if the style asks for both. It
    // starts hidden with an empty range, so it takes no room until `SetScrollBar` gives it
    // something to scroll.
    if (style.VerticalScrollBar || style.HorizontalScrollBar) {
        m_scrollBar = new QScrollBar(style.VerticalScrollBar ? Qt::Vertical : Qt::Horizontal, Widget());
        m_scrollBar->setRange(0, 0);
        m_scrollBar->hide();
        QObject::connect(m_scrollBar, &QScrollBar::valueChanged, Context(),
                         [this](int position) { Handler().OnScroll(position); });
    }
}

// The maximised state is left first, so that the new bounds apply to a normal window. Either step
// can end the peer's life, hence the check before each of the next ones.
void WindowPeer::SetBounds(const Rect& bounds) {
    const QPointer<QObject> alive = Context();
    if (IsMaximized())
        Widget()->setWindowState(Qt::WindowNoState);
    if (alive)
        Peer::SetBounds(bounds);
    // A hidden widget hears of its size only when it is shown.
    if (alive)
        ArrangeParts();
}

// The order decides who gets the corners: the menu and status bars span the full width, and the
// scroll bar fits between them. A frame of 200 by 100 with a border of 1 leaves 198 by 98. A menu
// bar of 20 and a status bar of 18 reduce the height to 60, from y = 21 to 80, and the status bar
// starts at 81.
void WindowPeer::ArrangeParts() {
    QRect free = Widget()->rect().adjusted(m_border, m_border, -m_border, -m_border);
    if (m_menuBar) {
        const int height = m_menuBar->sizeHint().height();
        m_menuBar->setGeometry(free.left(), free.top(), free.width(), height);
        free.adjust(0, height, 0, 0);
    }
    if (m_statusBar) {
        const int height = m_statusBar->sizeHint().height();
        free.adjust(0, 0, 0, -height);
        // `QRect::bottom()` is the last row inside the rectangle, so the first free row is one
        // further down. The same holds for `right()` below.
        m_statusBar->setGeometry(free.left(), free.bottom() + 1, free.width(), height);
    }
    if (ShowsScrollBar() && m_scrollBar->orientation() == Qt::Vertical) {
        const int width = m_scrollBar->sizeHint().width();
        free.adjust(0, 0, -width, 0);
        m_scrollBar->setGeometry(free.right() + 1, free.top(), width, free.height());
    } else if (ShowsScrollBar()) {
        const int height = m_scrollBar->sizeHint().height();
        free.adjust(0, 0, 0, -height);
        m_scrollBar->setGeometry(free.left(), free.bottom() + 1, free.width(), height);
    }

    // Bars that need more room than the frame has would make the size negative; it stops at 0
    // instead.
    const QRect client(free.topLeft(), free.size().expandedTo({0, 0}));
    // This has to be compared before `setGeometry` changes the size. A mere move needs no new
    // picture.
    const bool surfaceChanges =
        ClientWidget()->testAttribute(Qt::WA_PaintOnScreen) && ClientWidget()->size() != client.size();
    const QPointer<QObject> alive = Context();
    ClientWidget()->setGeometry(client);
    // The graphics library must not draw before the server knows the new size, so the wait comes
    // before the paint.
    if (alive && surfaceChanges) {
        WaitForDisplayServer();
        Handler().OnPaint(nullptr);
    }
}

void WindowPeer::SetMinimumClientSize(Size size) {
    m_minimumClientSize = size;
    ApplyMinimumSize();
}

// Adds to the client size what `ArrangeParts` will take away. A client area of 100 by 50 with a
// border of 1 and a menu bar of 20 needs a frame of 102 by 72. A top-level window keeps this as
// its lower limit, while a child is only enlarged once if it is too small.
void WindowPeer::ApplyMinimumSize() {
    if (!m_minimumClientSize)
        return;
    QSize size = ToQt(*m_minimumClientSize) + QSize(2 * m_border, 2 * m_border);
    for (const QWidget* bar : std::initializer_list<QWidget*>{m_menuBar, m_statusBar})
        size.rheight() += bar ? bar->sizeHint().height() : 0;
    if (ShowsScrollBar() && m_scrollBar->orientation() == Qt::Vertical)
        size.rwidth() += m_scrollBar->sizeHint().width();
    else if (ShowsScrollBar())
        size.rheight() += m_scrollBar->sizeHint().height();

    const QPointer<QObject> alive = Context();
    if (Widget()->isWindow())
        Widget()->setMinimumSize(size);
    else
        Widget()->resize(Widget()->size().expandedTo(size));
    // The bars may have changed although the frame's size has not, in which case no resize event
    // would arrange them.
    if (alive)
        ArrangeParts();
}

void WindowPeer::Maximize() {
    Widget()->setWindowState(Qt::WindowMaximized);
}

bool WindowPeer::IsMaximized() const {
    return Widget()->isMaximized();
}

// Qt's normal geometry counts only while the window is maximised and Qt knows one; otherwise the
// current bounds serve.
Rect WindowPeer::NormalBounds() const {
    const QRect normal = Widget()->normalGeometry();
    return IsMaximized() && normal.isValid() ? FromQt(normal) : Bounds();
}

void WindowPeer::SetMenuBar(const std::vector<MenuItem>& items) {
    // The pointer is cleared first so that the layout below no longer counts the old bar. Deletion
    // waits for the event loop, because this call may come from a command of that very bar.
    if (QMenuBar* const old = std::exchange(m_menuBar, nullptr)) {
        old->hide();
        old->deleteLater();
    }
    if (!items.empty()) {
        m_menuBar = new QMenuBar(Widget());
        // Keeps the bar inside the window, where `ArrangeParts` reserves room for it, instead of
        // handing it to the desktop's global menu.
        m_menuBar->setNativeMenuBar(false);
        FillMenu(*m_menuBar, items);
        // A child that is added to a visible widget stays hidden until it is shown explicitly.
        m_menuBar->show();
        QObject::connect(m_menuBar, &QMenuBar::triggered, Context(), [this](QAction* action) {
            // Qt has turned the mark over, but it is the program that decides on it.
            action->setChecked(action->isCheckable());
            Handler().OnMenuCommand(action->data().toULongLong());
        });
    }
    // `ApplyMinimumSize` arranges the parts itself at its end.
    if (m_minimumClientSize)
        ApplyMinimumSize();
    else
        ArrangeParts();
}

void WindowPeer::SetMenuItemState(std::uintptr_t id, bool enabled, bool checked) {
    if (!m_menuBar)
        return;
    // The search descends into nested children and does not stop at a match, so several actions
    // with the same id all change.
    for (QAction* const action : m_menuBar->findChildren<QAction*>()) {
        if (action->data().toULongLong() != id)
            continue;
        action->setEnabled(enabled);
        // Checkable and checked always get the same value here, so checkable also records the mark
        // that the program wants. When a click on a marked item makes Qt clear the mark, the
        // `triggered` handler restores it from there.
        action->setCheckable(checked);
        action->setChecked(checked);
    }
}

void WindowPeer::SetScrollBar(int maximum, int page, int position) {
    if (!m_scrollBar)
        return;
    // Both the new range and the new value can move the bar: a position of 80 drops to 50 when the
    // maximum becomes 50. Without the blocker that would reach the handler as scrolling by the
    // user.
    const QSignalBlocker silence(m_scrollBar);
    // The range comes before the value, since `setValue` clamps to the range in force.
    m_scrollBar->setRange(0, maximum);
    m_scrollBar->setPageStep(page);
    m_scrollBar->setValue(position);
    // A bar with nothing to scroll gives its room to the client area, whose content then hears of the new size.
    if (const bool shows = maximum > 0; shows != ShowsScrollBar()) {
        m_scrollBar->setVisible(shows);
        ArrangeParts();
    }
}

// `isVisible` would be false for as long as the window itself is not shown, and the layout would
// then leave out the bar.
bool WindowPeer::ShowsScrollBar() const {
    return m_scrollBar && !m_scrollBar->isHidden();
}

void WindowPeer::SetStatusText(std::u16string_view text) {
    if (m_statusBar)
        m_statusBar->showMessage(ToQt(text));
}

void WindowPeer::SetIcon(std::span<const std::uint8_t> png) {
    // Data that cannot be decoded leaves the present icon in place.
    if (QPixmap picture; picture.loadFromData(png.data(), static_cast<uint>(png.size())))
        Widget()->setWindowIcon(picture);
}

// `winId` creates the native window if there is none yet. The wait makes sure that the server
// knows the id before another connection uses it.
std::uintptr_t WindowPeer::NativeWindow() const {
    const WId window = ClientWidget()->winId();
    WaitForDisplayServer();
    return window;
}

} // namespace Platform::Desktop
