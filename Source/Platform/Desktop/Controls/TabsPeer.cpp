/*
 * Uses a tab widget for its tabs and frame alone, with an empty widget as each page, and keeps
 * changes made through the peer from being reported as choices.
 */
#include "Platform/Desktop/Controls/TabsPeer.h"

#include "Platform/Desktop/QtBridge.h"

#include <QTabBar>
#include <QTabWidget>

namespace Platform::Desktop {

TabsPeer::TabsPeer(const PeerSetup& setup, std::function<void(int)> chosen)
    : Peer(setup, std::make_unique<QTabWidget>()) {
    WatchKeysOf(Tabs().tabBar());
    QObject::connect(&Tabs(), &QTabWidget::currentChanged, Context(), std::move(chosen));
}

QTabWidget& TabsPeer::Tabs() const {
    return static_cast<QTabWidget&>(*Widget());
}

void TabsPeer::Add(std::u16string_view title) {
    // The first tab added becomes the current one, which would call `chosen`.
    const QSignalBlocker silence(Tabs());
    Tabs().addTab(new QWidget, ToQt(title).replace("&", "&&"));
}

void TabsPeer::Select(int index) {
    const QSignalBlocker silence(Tabs());
    Tabs().setCurrentIndex(index);
}

Rect TabsPeer::PageBounds() const {
    const int barHeight = Tabs().tabBar()->sizeHint().height();
    // With a bar 30 high, a widget of 200 by 100 gives left 1, top 29, width 198 and height 69.
    return FromQt(Tabs().rect().adjusted(1, barHeight - 1, -1, -2));
}

} // namespace Platform::Desktop
