/*
 * Pushes one entry on Qt's stack of override cursors and pops it, so lifetimes must nest.
 */
#include "Platform/Desktop/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace Platform::Desktop {

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace Platform::Desktop
