#pragma once

#include "Core/Types/Composite/Rect2i.h"
#include "UI/Support/Navigation/OverlayView.h"

namespace UI::Support {

class PrimitiveFont;

/// Draws the labelled cube that shows which way the camera looks, within `size` pixels about `center`. Without a font
/// it has no labels.
void DrawViewCube(const OverlayView& view, PrimitiveBuffer& buffer, const PrimitiveFont* font, Color color, float size,
                  Vector2f center);

/// The pixels within which `DrawViewCube` draws the cube for the view.
Core::Windows::Rect2i GetViewCubeArea(const OverlayView& view, float size, Vector2f center);

} // namespace UI::Support
