/*
 * Adds tinted rectangles to the buffer, and draws an image as a textured fill.
 */
#include "UI/Support/Widgets/GxUiDrawContext.h"

namespace UI::Support {

void GxUiDrawContext::Fill(PrimitiveBuffer::DrawState& state, const Rect2i& area, Color color) const {
    state.Color = color;
    if (area.GetWidth() > 0 && area.GetHeight() > 0)
        Buffer.AddRectangle(state, area.Left, area.Top, area.GetWidth(), area.GetHeight());
    // The layer rises even when the area is empty and nothing was added.
    ++state.Layer;
}

void GxUiDrawContext::DrawImage(PrimitiveBuffer::DrawState& state, const Rect2i& area, const Ref<const Image>& image,
                                Color tint) const {
    if (!image)
        return;
    // The copy keeps texture, blend and colour out of the caller's state; only the layer is handed
    // back.
    PrimitiveBuffer::DrawState textured = state;
    textured.Blend = PrimitiveBuffer::BlendModes::Blended;
    textured.Texture = image;
    Fill(textured, area, tint);
    state.Layer = textured.Layer;
}

} // namespace UI::Support
