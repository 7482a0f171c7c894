#pragma once

#include "UI/Support/ControlPane/Style.h"
#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Support/Widgets/GxUiTheme.h"

namespace UI::Support {

/// The square picture below the title of a well that is not worked with sliders.
class PictureWindow : public GxUiWindow {
public:
    explicit PictureWindow(GxUiWindow* parent) : GxUiWindow(parent) {}

    bool Enabled = true;

    Vector2i Measure() const override { return {0, GetSpace().ToPixels(ControlPane::Style::PictureSize)}; }

protected:
    /// The side and the middle of the largest square that fits, between the centres of its corner pixels.
    int GetSide() const { return std::min(GetWidth(), GetHeight()) - 1; }
    Vector2f GetCenter() const {
        const int side = GetSide();
        return {(GetWidth() - 1 - side) / 2 + side / 2.0f, (GetHeight() - 1 - side) / 2 + side / 2.0f};
    }

    /// Dimmed while the window is disabled.
    Color Shade(Color color) const { return Enabled ? color : color.Scale(GxUiTheme::DisabledBrightness); }
};

} // namespace UI::Support
