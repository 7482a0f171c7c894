#include "Platform/Desktop/Pointer.h"

#include "Platform/Desktop/QtBridge.h"

#include <QGuiApplication>
#include <QPixmap>

#include <map>

namespace Platform::Desktop {
namespace {

struct CursorPicture {
    std::span<const std::uint8_t> Png;
    Point HotSpot;
};

std::map<Cursor, CursorPicture> cursorPictures;
bool warpInFlight = false;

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
    QCursor::setPos(ToQt(screenPosition));
    warpInFlight = true;
}

bool Pointer::IsStale(Point screenPosition) {
    // The events have caught up once one of them tells where the pointer really is.
    if (warpInFlight && screenPosition == Position())
        warpInFlight = false;
    return warpInFlight;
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
