#include "Platform/Desktop/Session.h"

#include "Platform/Desktop/Peer.h"
#include "Platform/Desktop/Pointer.h"
#include "Platform/Desktop/QtBridge.h"
#include "Platform/Desktop/SessionBus.h"
#include "Platform/System/MessageQueue.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>

namespace Platform::Desktop {
namespace {

/// Qt keeps references to these, and must not see the user's command line.
char programName[] = "Lumaret";
char* programArguments[] = {programName, nullptr};
int programArgumentCount = 1;

/// A bus answers in milliseconds; one that has not answered in this time may keep the program waiting for ever.
constexpr std::chrono::milliseconds BusAnswerLimit{2000};

long SquaredDistance(const QRect& area, Point point) {
    const long across = std::max({area.left() - point.x, point.x - area.right(), 0});
    const long down = std::max({area.top() - point.y, point.y - area.bottom(), 0});
    return across * across + down * down;
}

} // namespace

std::unique_ptr<Session> Session::Open(std::function<void()> onDpiChanged) {
    // Qt aborts the process when it finds no display, so we look first.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> probe(xcb_connect(nullptr, nullptr),
                                                                             &xcb_disconnect);
    if (xcb_connection_has_error(probe.get()))
        return nullptr;

    // The toolkit does its own scaling, in whole pixels, and its surfaces are X11 windows.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);

    // The accessibility bridge waits for the session bus as the first window shows. A bus that takes the connection
    // and says nothing would keep every window from showing, so this run does without it.
    std::unique_ptr<Session> session(new Session);
    if (std::string bus = SessionBus::FindAddress(); !bus.empty() && SessionBus::IsSilent(bus, BusAnswerLimit)) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(SessionBus::NoAddress.data(), SessionBus::NoAddress.size()));
        session->m_silentBus = std::move(bus);
    }
    session->m_application = std::make_unique<QApplication>(programArgumentCount, programArguments);
    QApplication::setQuitOnLastWindowClosed(false);
    ReadAppearance();
    Peer::WatchFocus();

    const std::shared_ptr<MessageQueue> queue = MessageQueue::Current();
    auto* const notifier = new QSocketNotifier(queue->PollDescriptor(), QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [queue] { queue->Drain(); });

    const auto watch = [onDpiChanged](QScreen* screen) {
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, qApp, onDpiChanged);
    };
    std::ranges::for_each(QApplication::screens(), watch);
    QObject::connect(qApp, &QApplication::screenAdded, qApp, watch);
    return session;
}

Session::~Session() {
    Pointer::Release();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Session::RunUntil(const std::function<bool()>& done) {
    while (!done()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int Session::Dpi() const {
    const QScreen* const screen = QApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

int Session::DragDistance() const {
    return QApplication::startDragDistance();
}

std::optional<Rect> Session::WorkAreaNear(Point point) const {
    const QList<QScreen*> screens = QApplication::screens();
    const auto nearest = std::ranges::min_element(
        screens, {}, [&](const QScreen* screen) { return SquaredDistance(screen->geometry(), point); });
    if (nearest == screens.end())
        return std::nullopt;
    return FromQt((*nearest)->availableGeometry());
}

} // namespace Platform::Desktop
