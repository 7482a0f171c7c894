#pragma once

#include "UI/Support/Widgets/GxUiWindow.h"

#include <optional>

namespace UI::Support {

class GxUiSlider;

class GxUiSliderHandler {
public:
    /// Comes with the press and with every move of the drag.
    virtual void OnSliderChanged(GxUiSlider& slider, float value) = 0;

protected:
    ~GxUiSliderHandler() = default;
};

/// A horizontal slider from 0 to 1.
class GxUiSlider final : public GxUiWindow {
public:
    enum class Styles : std::int32_t { Plain = 0, Gradient = 1, Hue = 2 };

    GxUiSlider(GxUiWindow* parent, GxUiSliderHandler& handler) : GxUiWindow(parent), m_handler(handler) {}

    bool Enabled = true;
    Styles Style = Styles::Plain;
    Color GradientStart{0, 0, 0};
    Color GradientEnd{255, 255, 255};
    std::optional<float> Value; ///< Without one there is no thumb.

    Vector2i Measure() const override;
    bool OnMouse(MouseKind kind, Vector2i point, Vector2f wheel, Modifiers modifiers) override;
    void OnPaint(const GxUiDrawContext& context, DrawState state) override;

private:
    Rect2i GetTrack() const;
    Rect2i GetThumb() const;

    GxUiSliderHandler& m_handler;
};

/// How far `offset` is along `length`, from 0 to 1. An undefined quotient counts as 1.
inline float GetShare(float offset, float length) {
    const float share = offset / length;
    return share < 1 ? std::max(share, 0.0f) : 1;
}

} // namespace UI::Support
