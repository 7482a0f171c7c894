/*
 * Recolours one role of a widget's palette for its active and inactive states.
 */
#pragma once

#include "Platform/Desktop/Appearance.h"

#include <QPalette>
#include <QWidget>

namespace Platform::Desktop {

/// Leaves the disabled look alone.
inline void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, Argb color) {
    QPalette palette = widget.palette();
    // `fromRgb` ignores the alpha of `color`, so the colour set is opaque.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, role, QColor::fromRgb(color));
    widget.setPalette(palette);
}

} // namespace Platform::Desktop
