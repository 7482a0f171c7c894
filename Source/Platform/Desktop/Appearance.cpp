/*
 * Answers questions about the desktop's colours and the size of text from a copy of Qt's palette
 * and font. ReadAppearance fills that copy and must run before the other functions; they only read
 * it, without a lock. Measuring goes through ToQt, so a text drawn with the same converted font
 * has the measured size.
 */
#include "Platform/Desktop/Appearance.h"

#include "Platform/Desktop/QtBridge.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>

#include <array>
#include <cmath>

namespace Platform::Desktop {
namespace {

/// Written when the session opens, before any other thread has a window.
struct Theme {
    std::array<Argb, 9> Colors{};
    QString FontFamily;
    int FontPixelsAt96Dpi = 12;
} theme;

} // namespace

void ReadAppearance() {
    const QPalette palette = QApplication::palette();
    const auto active = [&](QPalette::ColorRole role) { return palette.color(QPalette::Active, role).rgb(); };
    // The order is that of SystemColor, which GetSystemColor uses as an index; a new enumerator
    // needs its colour at the same place and a larger array.
    theme.Colors = {active(QPalette::Base),
                    active(QPalette::Text),
                    active(QPalette::Window),
                    active(QPalette::WindowText),
                    active(QPalette::Highlight),
                    active(QPalette::HighlightedText),
                    palette.color(QPalette::Disabled, QPalette::Text).rgb(),
                    active(QPalette::Mid),
                    active(QPalette::Dark)};

    const QFont font = QApplication::font();
    theme.FontFamily = font.family();
    // A font set in points reports a pixel size of -1, so its size is converted: 10 points become
    // 13.33, rounded to 13 pixels.
    theme.FontPixelsAt96Dpi =
        font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(std::lround(font.pointSizeF() * 96 / 72));
}

QFont ToQt(Font font) {
    QFont result(theme.FontFamily);
    // The division drops the fraction: 13 pixels at 144 DPI give 19. Qt does not accept a pixel
    // size of 0, hence the lower bound.
    result.setPixelSize(std::max(1, theme.FontPixelsAt96Dpi * font.Dpi / 96));
    result.setBold(font.Bold);
    return result;
}

Argb GetSystemColor(SystemColor color) {
    return theme.Colors[static_cast<std::size_t>(color)];
}

int LineHeight(Font font) {
    return QFontMetrics(ToQt(font)).height();
}

Size MeasureText(std::u16string_view text, Font font) {
    if (text.empty())
        return {};
    const QFontMetricsF metrics(ToQt(font));
    // Rounded up, so that a text is never shortened in a space of its own measured width.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(ToQt(text)))), LineHeight(font)};
}

Size MeasureWrappedText(std::u16string_view text, Font font, int width) {
    if (text.empty())
        return {};
    const QString lines = ToQt(text).remove(u'\r');
    // Lines break only between words, so one word wider than `width` makes the result wider too.
    return FromQt(QFontMetrics(ToQt(font)).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, lines).size());
}

} // namespace Platform::Desktop
