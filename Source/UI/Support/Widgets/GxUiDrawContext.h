#pragma once

#include "Core/Imaging/Image.h"
#include "Core/Types/Composite/Rect2i.h"
#include "Primitives/PrimitiveFont.h"

namespace UI::Support {

using Core::Types::Composite::Rect2i;

/// What a window paints with. The two functions raise the state's layer, so that what comes next lies above.
struct GxUiDrawContext {
    PrimitiveBuffer& Buffer;
    const PrimitiveFont* Font;         ///< Null when no font is installed.
    const Ref<const Image>& AlphaRamp; ///< White, from clear on the left to opaque on the right.
    const Ref<const Image>& HueRamp;

    /// Blends as the state says.
    void Fill(PrimitiveBuffer::DrawState& state, const Rect2i& area, Color color) const;

    /// Blends the whole of an image into the area. A null image draws nothing.
    void DrawImage(PrimitiveBuffer::DrawState& state, const Rect2i& area, const Ref<const Image>& image,
                   Color tint) const;
};

/// Moves every edge inwards.
constexpr Rect2i Inset(const Rect2i& area, int amount) {
    return {area.Left + amount, area.Top + amount, area.Right - amount, area.Bottom - amount, area.Valid};
}

} // namespace UI::Support
