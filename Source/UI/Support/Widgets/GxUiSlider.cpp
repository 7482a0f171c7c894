/*
 * Maps the pointer's place on the track to a value from 0 to 1, stores it and passes it to the
 * handler. Painting puts the thumb where the value says, over a track that is plain, a gradient or
 * a hue ramp. Setting the value directly calls no handler.
 */
#include "UI/Support/Widgets/GxUiSlider.h"

#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Support/Widgets/GxUiTheme.h"

namespace UI::Support {

Vector2i GxUiSlider::Measure() const {
    return {GetSpace().ToPixels(GxUiTheme::SliderThumbWidth), GetSpace().ToPixels(GxUiTheme::SliderThumbHeight)};
}

Rect2i GxUiSlider::GetTrack() const {
    // The track stops a third of a thumb short of each end, so the thumb reaches beyond it at 0
    // and 1.
    const int left = Measure().x / 3;
    const int height = GetSpace().ToPixels(GxUiTheme::SliderTrackHeight);
    return Rect2i::FromSize({left, GetHeight() / 2 - height / 2}, {GetWidth() - 2 * left, height});
}

Rect2i GxUiSlider::GetThumb() const {
    const Vector2i size = Measure();
    // There must be a value here, which OnPaint checks. GetShare limits one set from outside to 0
    // to 1, which keeps the thumb within the slider.
    const int left = static_cast<int>((GetWidth() - size.x) * GetShare(*Value, 1) + 0.5f);
    return Rect2i::FromSize({left, GetHeight() / 2 - size.y / 2}, size);
}

bool GxUiSlider::OnMouse(MouseKind kind, Vector2i point, Vector2f, Modifiers) {
    if (kind != MouseKind::LeftDown && kind != MouseKind::Move)
        return false;
    if (Enabled) {
        const Rect2i track = GetTrack();
        // With a track from 3 to 103, a pointer at 53 gives 0.5; one off either end gives 0 or 1.
        Value = GetShare(point.x - track.Left, track.GetWidth());
        m_handler.OnSliderChanged(*this, *Value);
    }
    return true;
}

void GxUiSlider::OnPaint(const GxUiDrawContext& context, DrawState state) {
    const float brightness = Enabled ? 1 : GxUiTheme::DisabledBrightness;
    const int border = GetSpace().ToPixels(1);
    const Rect2i inner = Inset(GetTrack(), border);

    state.Blend = PrimitiveBuffer::BlendModes::Opaque;
    context.Fill(state, GetTrack(), GxUiTheme::SliderTrackBorder.Scale(brightness));
    if (Style == Styles::Plain) {
        context.Fill(state, inner, GxUiTheme::SliderTrackFill.Scale(brightness));
    } else if (Style == Styles::Gradient) {
        context.Fill(state, inner, GradientStart.Scale(brightness));
        // The end colour is laid over the start colour with an opacity that rises to the right, so
        // both show equally in the middle.
        context.DrawImage(state, inner, context.AlphaRamp, GradientEnd.Scale(brightness));
    } else {
        context.DrawImage(state, inner, context.HueRamp, Color(255, 255, 255).Scale(brightness));
    }

    if (Value) {
        context.Fill(state, GetThumb(), GxUiTheme::SliderThumbBorder.Scale(brightness));
        context.Fill(state, Inset(GetThumb(), border), GxUiTheme::SliderThumbFill.Scale(brightness));
    }
}

} // namespace UI::Support
