/*
 * Projects world points to pixels and prepares the states for drawing in the world or in pixels,
 * where InPixels takes InWorld's state and replaces its projection.
 */
#include "UI/Support/Navigation/OverlayView.h"

namespace UI::Support {

Vector2f OverlayView::Project(const Vector3f& point) const {
    constexpr float Limit = 1e6f;
    // NaN fails the comparison and becomes Limit, so it does not reach a cast to int.
    const auto bound = [](float value) { return value < Limit ? std::max(value, -Limit) : Limit; };
    const Vector3f pixel = Gx::ProjectToViewport(Viewport, ViewProjection, point);
    return {bound(pixel.x), bound(pixel.y)};
}

PrimitiveBuffer::DrawState OverlayView::InPixels(Color color) const {
    PrimitiveBuffer::DrawState state = InWorld(color);
    state.Projection =
        Matrix4f::Translation(-Viewport.Left, -Viewport.Top, 0) * Gx::PixelProjection(Viewport.Width, Viewport.Height);
    return state;
}

PrimitiveBuffer::DrawState OverlayView::InWorld(Color color) const {
    PrimitiveBuffer::DrawState state;
    state.Projection = ViewProjection;
    state.Color = color.WithAlpha(255);
    return state;
}

} // namespace UI::Support
