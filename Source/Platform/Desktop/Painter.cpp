/*
 * Draws areas, lines, text and pixels through a borrowed `QPainter`. The constructor saves its
 * state and the destructor restores it, so pens, fonts and clips do not outlast this object.
 * `PushClip` and `PopClip` use the same stack of states, so they must be paired before the
 * destructor runs, or it would restore the wrong one.
 */
#include "Platform/Desktop/Painter.h"

#include "Platform/Desktop/QtBridge.h"

#include <QPainter>

#include <array>

namespace Platform::Desktop {

Painter::Painter(QPainter& painter) : m_painter(painter) {
    m_painter.save();
}

Painter::~Painter() {
    m_painter.restore();
}

// `QColor::fromRgb` ignores the alpha, so the fill is opaque.
void Painter::Fill(const Rect& area, Argb color) {
    if (area.Width > 0 && area.Height > 0)
        m_painter.fillRect(ToQt(area), QColor::fromRgb(color));
}

void Painter::Frame(const Rect& area, Argb color) {
    if (area.Width <= 0 || area.Height <= 0)
        return;
    m_painter.setPen(QColor::fromRgb(color));
    m_painter.setBrush(Qt::NoBrush);
    // Qt draws an outline one pixel beyond the right and bottom of its rectangle. An area 10 wide
    // would get a frame 11 wide without this.
    m_painter.drawRect(ToQt(area).adjusted(0, 0, -1, -1));
}

void Painter::Line(Point from, Point to, Argb color) {
    m_painter.setPen(QColor::fromRgb(color));
    m_painter.drawLine(ToQt(from), ToQt(to));
}

void Painter::FocusRectangle(const Rect& area) {
    if (area.Width <= 0 || area.Height <= 0)
        return;
    // A pen of width 0 stays one pixel wide under any scaling.
    QPen dots(QColor::fromRgb(GetSystemColor(SystemColor::WindowText)), 0);
    dots.setDashPattern({1, 1});
    m_painter.setPen(dots);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(ToQt(area).adjusted(0, 0, -1, -1));
}

void Painter::PushClip(const Rect& area) {
    m_painter.save();
    m_painter.setClipRect(ToQt(area), Qt::IntersectClip);
}

void Painter::PopClip() {
    m_painter.restore();
}

void Painter::Text(std::u16string_view text, Point topLeft, Font font, Argb color) {
    m_painter.setFont(ToQt(font));
    m_painter.setPen(QColor::fromRgb(color));
    // Qt places text by its baseline: a top of 20 with an ascent of 12 draws at 32.
    m_painter.drawText(topLeft.x, topLeft.y + m_painter.fontMetrics().ascent(), ToQt(text));
}

void Painter::Text(std::u16string_view text, const Rect& area, Font font, Argb color, HorizontalAlignment horizontal,
                   VerticalAlignment vertical, TextWrap wrap) {
    // The enum values are the indices, so both tables must keep their order.
    constexpr std::array<int, 3> Across{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    constexpr std::array<int, 3> Down{Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    int flags = Across[static_cast<std::size_t>(horizontal)] | Down[static_cast<std::size_t>(vertical)];

    m_painter.setFont(ToQt(font));
    m_painter.setPen(QColor::fromRgb(color));
    QString shown = ToQt(text).remove(u'\r');
    if (wrap == TextWrap::Words) {
        flags |= Qt::TextWordWrap;
    } else {
        flags |= Qt::TextSingleLine;
        shown = m_painter.fontMetrics().elidedText(shown, Qt::ElideRight, area.Width);
    }
    m_painter.drawText(ToQt(area), flags, shown);
}

void Painter::Image(const PixelView& pixels, const Rect& area) {
    const auto [width, height] = pixels.Extent;
    // The row size is widened before multiplying, so that large extents do not overflow an int.
    // 100 by 50 pixels need 400 * 50 = 20000 bytes.
    const qsizetype rowBytes = qsizetype{width} * 4;
    if (width <= 0 || height <= 0 || std::ssize(pixels.Bytes) < rowBytes * height)
        return;

    // The image refers to the caller's bytes without copying them.
    QImage image(pixels.Bytes.data(), width, height, rowBytes, QImage::Format_ARGB32);
    // Qt's own opaque format demands 255 in the fourth byte, which pixels without alpha need not have.
    if (!pixels.HasAlpha) {
        const auto isOpaque = [&] {
            for (qsizetype alpha = 3; alpha < rowBytes * height; alpha += 4)
                if (pixels.Bytes[static_cast<std::size_t>(alpha)] != 255)
                    return false;
            return true;
        };
        if (!isOpaque())
            image = image.convertToFormat(QImage::Format_RGB32);
    }

    m_painter.save();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (pixels.BottomUp) {
        // The flip maps y to 2 * Top + Height - y, which keeps the area in place: with top 10 and
        // height 30, 10 becomes 40 and 40 becomes 10.
        m_painter.translate(0, 2 * area.Top + area.Height);
        m_painter.scale(1, -1);
    }
    m_painter.drawImage(ToQt(area), image);
    m_painter.restore();
}

} // namespace Platform::Desktop
