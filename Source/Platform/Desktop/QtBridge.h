#pragma once

#include "Platform/Desktop/Appearance.h"
#include "Platform/Desktop/Input.h"

#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

/// Conversions between our types and Qt's. Only the bodies of this library include it.
namespace Platform::Desktop {

inline QString ToQt(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}
inline QPoint ToQt(Point point) {
    return {point.x, point.y};
}
inline QSize ToQt(Size size) {
    return {size.Width, size.Height};
}
inline QRect ToQt(const Rect& rect) {
    return {rect.Left, rect.Top, rect.Width, rect.Height};
}
QFont ToQt(Font font);
QCursor ToQt(Cursor cursor);

inline std::u16string FromQt(const QString& text) {
    return text.toStdU16String();
}
inline Point FromQt(QPoint point) {
    return {point.x(), point.y()};
}
inline Size FromQt(QSize size) {
    return {size.width(), size.height()};
}
inline Rect FromQt(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

inline xcb_connection_t* DisplayConnection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

/// Copies the colours and the font out of Qt's application object, where only the main thread may look.
void ReadAppearance();

} // namespace Platform::Desktop
