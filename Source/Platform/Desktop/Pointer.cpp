#include "Platform/Desktop/Pointer.h"

#include "Platform/Desktop/QtBridge.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace Platform::Desktop {
namespace {

struct CursorPicture {
    std::span<const std::uint8_t> Png;
    Point HotSpot;
};

std::map<Cursor, CursorPicture> cursorPictures;
bool warpInFlight = false;

/// A pointer event of the XInput 2 extension as xcb hands it over, which puts the full sequence number after the
/// first 32 bytes. Only the fields up to the source device.
struct DeviceEvent {
    std::uint8_t ResponseType;
    std::uint8_t Extension;
    std::uint16_t Sequence;
    std::uint32_t Length;
    std::uint16_t Type;
    std::uint16_t Device;
    std::uint32_t Time;
    std::uint32_t Detail;
    std::uint32_t Root;
    std::uint32_t Window;
    std::uint32_t Child;
    std::uint32_t FullSequence;
    std::int32_t RootX; ///< This and the others are 16.16 fixed point.
    std::int32_t RootY;
    std::int32_t WindowX;
    std::int32_t WindowY;
    std::uint16_t ButtonsLength;
    std::uint16_t ValuatorsLength;
    std::uint16_t Source;
};
static_assert(offsetof(DeviceEvent, FullSequence) == offsetof(xcb_generic_event_t, full_sequence));
static_assert(offsetof(DeviceEvent, RootX) == 36 && offsetof(DeviceEvent, Source) == 56);

enum class DeviceEventType : std::uint16_t { ButtonPress = 4, ButtonRelease = 5, Motion = 6 };

/// `value` less `by` whole pixels, wrapping round as the 16 bits of the display do.
std::int16_t Less(std::int16_t value, int by) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value) - static_cast<std::uint16_t>(by));
}
std::int32_t LessFixed(std::int32_t value, int by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) - (static_cast<std::uint32_t>(by) << 16));
}

/// How far the pointer is pushed, in whole steps, to come within one step of its anchor.
int PushTowardsAnchor(int distance, int step) {
    const int steps = std::max(std::abs(distance) - 1, 0) / step;
    return distance > 0 ? -steps * step : steps * step;
}

/// Pushes the pointer back towards its anchor, and takes the pushes out of the positions of its events before Qt sees
/// them. Each event carries the number of the last of our requests that the display had handled when it made the
/// event, so it tells which pushes it has seen, even when it was on its way while we pushed. A push moves the pointer
/// from wherever it is by then, so that no movement is lost in between.
class PointerHold final : public QAbstractNativeEventFilter {
public:
    PointerHold(Point anchor, int step, std::uint8_t inputExtension)
        : m_anchor(anchor), m_step(step), m_inputExtension(inputExtension) {}

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        auto* const event = static_cast<xcb_generic_event_t*>(message);
        Forget(event->full_sequence);
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MOTION_NOTIFY || type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
            // Their layouts are the same.
            auto* const pointer = static_cast<xcb_motion_notify_event_t*>(message);
            if (type == XCB_MOTION_NOTIFY)
                PushBack({pointer->root_x, pointer->root_y});
            pointer->root_x = Less(pointer->root_x, m_made.x);
            pointer->root_y = Less(pointer->root_y, m_made.y);
            pointer->event_x = Less(pointer->event_x, m_made.x);
            pointer->event_y = Less(pointer->event_y, m_made.y);
        } else if (type == XCB_GE_GENERIC && IsPointerEvent(*static_cast<const DeviceEvent*>(message))) {
            auto* const pointer = static_cast<DeviceEvent*>(message);
            if (pointer->Type == static_cast<std::uint16_t>(DeviceEventType::Motion))
                PushBack({pointer->RootX >> 16, pointer->RootY >> 16});
            pointer->RootX = LessFixed(pointer->RootX, m_made.x);
            pointer->RootY = LessFixed(pointer->RootY, m_made.y);
            pointer->WindowX = LessFixed(pointer->WindowX, m_made.x);
            pointer->WindowY = LessFixed(pointer->WindowY, m_made.y);
        }
        return false;
    }

    /// Moves the pointer by this much from wherever it is when the display comes to it.
    void PushBy(Point by) {
        if (by == Point())
            return;
        xcb_connection_t* const connection = DisplayConnection();
        const xcb_void_cookie_t request =
            xcb_warp_pointer(connection, XCB_NONE, XCB_NONE, 0, 0, 0, 0, static_cast<std::int16_t>(by.x),
                             static_cast<std::int16_t>(by.y));
        xcb_flush(connection);
        m_unmade.push_back({request.sequence, by});
    }

    Point LastPosition;
    Point LastScreenPosition;
    bool Reported = false;

private:
    struct Push {
        std::uint32_t Request;
        Point By;
    };

    /// Only the events of the pointer that Qt follows, the master device that a physical one drives. The display
    /// sends the physical device's own events later, and a push may come between.
    bool IsPointerEvent(const DeviceEvent& event) const {
        using enum DeviceEventType;
        const auto type = static_cast<DeviceEventType>(event.Type);
        return event.Extension == m_inputExtension &&
               (type == ButtonPress || type == ButtonRelease || type == Motion) && event.Device != event.Source;
    }

    /// Counts the pushes that the display had made when it made an event with this sequence number.
    void Forget(std::uint32_t sequence) {
        while (!m_unmade.empty() && static_cast<std::int32_t>(sequence - m_unmade.front().Request) >= 0) {
            m_made.x += m_unmade.front().By.x;
            m_made.y += m_unmade.front().By.y;
            m_unmade.pop_front();
        }
    }

    /// `onScreen` is where the pointer was, before the pushes that were still to be made.
    void PushBack(Point onScreen) {
        for (const auto& [request, by] : m_unmade) {
            onScreen.x += by.x;
            onScreen.y += by.y;
        }
        PushBy(
            {PushTowardsAnchor(onScreen.x - m_anchor.x, m_step), PushTowardsAnchor(onScreen.y - m_anchor.y, m_step)});
    }

    const Point m_anchor;
    const int m_step;
    const std::uint8_t m_inputExtension;
    Point m_made;              ///< The pushes that the display had made before the latest event.
    std::deque<Push> m_unmade; ///< Oldest first.
};

std::unique_ptr<PointerHold> hold;

std::uint8_t InputExtension() {
    constexpr std::string_view Name = "XInputExtension";
    xcb_connection_t* const connection = DisplayConnection();
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, xcb_query_extension(connection, Name.size(), Name.data()), nullptr),
        &std::free);
    return reply && reply->present ? reply->major_opcode : 0;
}

/// Where on the screen the pointer is held for an anchor: the anchor itself, unless it lies so near the screen's edge
/// that the display would stop a move towards the edge before the next push.
Point HoldingPoint(Point anchor) {
    constexpr int EdgeMargin = 100;
    const QScreen* screen = QGuiApplication::screenAt(ToQt(anchor));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return anchor;
    const QRect area = screen->geometry();
    const int marginX = std::min(EdgeMargin, area.width() / 2);
    const int marginY = std::min(EdgeMargin, area.height() / 2);
    return {std::clamp(anchor.x, area.left() + marginX, area.right() + 1 - marginX),
            std::clamp(anchor.y, area.top() + marginY, area.bottom() + 1 - marginY)};
}

int Unwrapped(int last, int position) {
    return last + static_cast<std::int16_t>(static_cast<std::uint16_t>(position - last));
}

} // namespace

QCursor ToQt(Cursor cursor) {
    if (const auto found = cursorPictures.find(cursor); found != cursorPictures.end()) {
        const auto& [png, hotSpot] = found->second;
        if (QPixmap picture; picture.loadFromData(png.data(), static_cast<uint>(png.size())))
            return QCursor(picture, hotSpot.x, hotSpot.y);
    }
    switch (cursor) {
    case Cursor::Cross: return Qt::CrossCursor;
    case Cursor::SizeVertical: return Qt::SizeVerCursor;
    case Cursor::Hidden: return Qt::BlankCursor;
    default: return Qt::ArrowCursor;
    }
}

Point Pointer::Position() {
    return FromQt(QCursor::pos());
}

void Pointer::Warp(Point screenPosition) {
    Release();
    QCursor::setPos(ToQt(screenPosition));
    warpInFlight = true;
}

bool Pointer::IsStale(Point screenPosition) {
    // The events have caught up once one of them tells where the pointer really is.
    if (warpInFlight && screenPosition == Position())
        warpInFlight = false;
    return warpInFlight;
}

void Pointer::Hold(Point anchor, int step) {
    Release();
    const Point holding = HoldingPoint(anchor);
    hold = std::make_unique<PointerHold>(holding, step, InputExtension());
    QCoreApplication::instance()->installNativeEventFilter(hold.get());
    // At once, since a pointer that already stands at the edge makes no move outwards that could be pushed.
    hold->PushBy({holding.x - anchor.x, holding.y - anchor.y});
    // Held positions never match the pointer's own, and the hold starts from wherever the moves are.
    warpInFlight = false;
}

void Pointer::Release() {
    // The filter takes itself out.
    hold.reset();
}

void Pointer::Unwrap(MouseInput& input) {
    if (!hold)
        return;
    if (std::exchange(hold->Reported, true)) {
        input.Position = {Unwrapped(hold->LastPosition.x, input.Position.x),
                          Unwrapped(hold->LastPosition.y, input.Position.y)};
        input.ScreenPosition = {Unwrapped(hold->LastScreenPosition.x, input.ScreenPosition.x),
                                Unwrapped(hold->LastScreenPosition.y, input.ScreenPosition.y)};
    }
    hold->LastPosition = input.Position;
    hold->LastScreenPosition = input.ScreenPosition;
}

void Pointer::Override(std::optional<Cursor> cursor) {
    if (!cursor)
        QGuiApplication::restoreOverrideCursor();
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(ToQt(*cursor));
    else
        QGuiApplication::setOverrideCursor(ToQt(*cursor));
}

void Pointer::Define(Cursor cursor, std::span<const std::uint8_t> png, Point hotSpot) {
    cursorPictures[cursor] = {png, hotSpot};
}

} // namespace Platform::Desktop
