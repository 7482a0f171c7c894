#include "Platform/Desktop/Session.h"

#include "Platform/Desktop/AccessibilityBus.h"
#include "Platform/Desktop/Peer.h"
#include "Platform/Desktop/Pointer.h"
#include "Platform/Desktop/QtBridge.h"
#include "Platform/Desktop/SessionBus.h"
#include "Platform/System/MessageQueue.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QSocketNotifier>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace Platform::Desktop {
namespace {

/// Qt keeps references to these, and must not see the user's command line.
char programName[] = "Lumaret";
char* programArguments[] = {programName, nullptr};
int programArgumentCount = 1;

/// A bus answers in milliseconds; one that has not answered in this time may keep the program waiting for ever. The
/// accessibility services have as long again, in all.
constexpr std::chrono::milliseconds BusAnswerLimit{2000};

/// The signals that ask the program to end: the system's shut-down, a terminal's Ctrl+C, and a terminal that closes.
constexpr int EndSignals[] = {SIGTERM, SIGINT, SIGHUP};

/// Where the handler of the end signals writes, or -1 while no session is open.
std::atomic<int> endDescriptor = -1;
/// Whether one of them has come since the session opened.
std::atomic<bool> endAsked = false;
/// Which of them the handler has, by signal number: one that the program was started ignoring, as under nohup, stays
/// ignored.
std::atomic<std::uint64_t> caughtSignals = 0;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<std::uint64_t>::is_always_lock_free);

bool IsCaught(int signal) {
    return (caughtSignals.load() >> signal & 1) != 0;
}

/// Only asks the main thread to end the program, and lets the next signal of any of these kinds end it at once:
/// nothing else is safe in a signal handler.
void AskToEnd(int signal) {
    const int savedError = errno;
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    for (const int each : EndSignals)
        if (IsCaught(each))
            sigaction(each, &byDefault, nullptr);
    if (endAsked.exchange(true)) {
        // Another thread caught the first, and had not yet undone the handlers: this one ends the program as it
        // returns.
        raise(signal);
    } else {
        const auto number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t written = write(endDescriptor.load(), &number, 1);
    }
    errno = savedError;
}

/// The text of a property of the first screen's root window; empty when there is none.
std::string ReadRootProperty(xcb_connection_t* connection, std::string_view name) {
    const xcb_screen_t* const screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    if (!screen || !atom || atom->atom == XCB_ATOM_NONE)
        return {};
    constexpr std::uint32_t LongestText = 4096;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, LongestText / 4),
            nullptr),
        &std::free);
    if (!property || property->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
}

long SquaredDistance(const QRect& area, Point point) {
    const long across = std::max({area.left() - point.x, point.x - area.right(), 0});
    const long down = std::max({area.top() - point.y, point.y - area.bottom(), 0});
    return across * across + down * down;
}

} // namespace

std::unique_ptr<Session> Session::Open(std::function<void()> onDpiChanged, std::function<void(int)> onEndAsked) {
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

    // A signal that comes while the bus is tried, or while the toolkit starts, waits in the pipe for the first loop.
    std::unique_ptr<Session> session(new Session);
    session->CatchEndSignals();

    session->LookAtBuses(probe.get());
    session->m_application = std::make_unique<QApplication>(programArgumentCount, programArguments);
    QApplication::setQuitOnLastWindowClosed(false);
    ReadAppearance();
    Peer::WatchFocus();

    const std::shared_ptr<MessageQueue> queue = MessageQueue::Current();
    auto* const notifier = new QSocketNotifier(queue->PollDescriptor(), QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [queue] { queue->Drain(); });

    session->WatchEndSignals(std::move(onEndAsked));

    const auto watch = [onDpiChanged](QScreen* screen) {
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, qApp, onDpiChanged);
    };
    std::ranges::for_each(QApplication::screens(), watch);
    QObject::connect(qApp, &QApplication::screenAdded, qApp, watch);
    return session;
}

void Session::LookAtBuses(xcb_connection_t* display) {
    using Outcome = BusConnection::Outcome;
    const auto goWithout = [](const char* variable) {
        qputenv(variable, QByteArray(SessionBus::NoAddress.data(), SessionBus::NoAddress.size()));
    };
    const int interruption = m_endReader.IsOpen() ? m_endReader.Number() : -1;

    // The accessibility bridge waits for the session bus as the first window shows. A bus that takes the connection
    // and says nothing would keep every window from showing, so this run does without it.
    std::string bus = SessionBus::FindAddress();
    const Outcome knock = SessionBus::Knock(bus, BusAnswerLimit, interruption);
    if (knock == Outcome::Silent)
        m_silentBus = bus;
    if (knock == Outcome::Silent || knock == Outcome::Interrupted)
        goWithout("DBUS_SESSION_BUS_ADDRESS");
    // The toolkit gives up at once a bus that cannot be reached.
    if (knock != Outcome::Done)
        bus.clear();
    // A run that is to end at once waits on nothing.
    if (knock == Outcome::Interrupted) {
        goWithout(AccessibilityBus::AddressVariable);
        return;
    }

    // Then it waits for the accessibility services without a time limit, or for 25 seconds each.
    const char* const given = std::getenv(AccessibilityBus::AddressVariable);
    AccessibilityBus::Finding finding =
        AccessibilityBus::Ask({.SessionBus = bus,
                               .Given = given ? given : "",
                               .OnDisplay = ReadRootProperty(display, "AT_SPI_BUS"),
                               .AlwaysOn = std::getenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") != nullptr},
                              BusAnswerLimit, interruption);
    if (finding.Outcome == Outcome::Done)
        return;
    goWithout(AccessibilityBus::AddressVariable);
    if (finding.Outcome == Outcome::Silent)
        m_silentAccessibility = std::move(finding.Service);
}

void Session::CatchEndSignals() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_endReader = Descriptor(ends[0]);
    m_endWriter = Descriptor(ends[1]);
    endDescriptor = m_endWriter.Number();
    endAsked = false;

    // While the handler runs, the others wait, and then find the default action.
    struct sigaction action = {};
    action.sa_handler = AskToEnd;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : EndSignals)
        sigaddset(&action.sa_mask, signal);
    std::uint64_t caught = 0;
    for (const int signal : EndSignals) {
        struct sigaction before = {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        caught |= std::uint64_t{1} << signal;
    }
    caughtSignals = caught;
    for (const int signal : EndSignals)
        if (IsCaught(signal))
            sigaction(signal, &action, nullptr);
}

void Session::WatchEndSignals(std::function<void(int)> onEndAsked) {
    if (!m_endReader.IsOpen())
        return;
    m_onEndAsked = std::move(onEndAsked);
    // A byte that is already waiting wakes the first loop that runs.
    auto* const notifier = new QSocketNotifier(m_endReader.Number(), QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [this] { HearEndSignals(); });
}

void Session::HearEndSignals() {
    if (!m_endReader.IsOpen() || !m_onEndAsked)
        return;
    for (unsigned char number = 0; read(m_endReader.Number(), &number, 1) == 1;)
        m_onEndAsked(number);
}

void Session::EndModalLoops() {
    for (QWidget* const widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (auto* const dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else if (widget->windowType() == Qt::Popup)
            widget->close();
    }
}

Session::~Session() {
    if (m_endWriter.IsOpen()) {
        for (const int signal : EndSignals)
            if (IsCaught(signal))
                std::signal(signal, SIG_DFL);
        caughtSignals = 0;
        endDescriptor = -1;
    }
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
