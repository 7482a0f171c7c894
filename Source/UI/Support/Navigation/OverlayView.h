#pragma once

#include "Primitives/PrimitiveBuffer.h"
#include "Primitives/Projections.h"

namespace UI::Support {

/// The view over which the navigator draws, in one frame.
struct OverlayView {
    PixelRectangle Viewport;
    Matrix4f View;
    Matrix4f ViewProjection;
    Vector3f CameraPosition;
    bool IsStandard = false; ///< The selection gets a flat frame, and not a box.
    bool IsPlot = false;     ///< The background is light.
    bool IsLive = false;     ///< The faces of the box are rings, which leave the picture free.

    /// The pixel of a point of the world. It is finite and fits an integer, also for a point behind the camera.
    Vector2f Project(const Vector3f& point) const;

    /// States that draw opaquely in a colour: in the window's pixels, and in the world.
    PrimitiveBuffer::DrawState InPixels(Color color) const;
    PrimitiveBuffer::DrawState InWorld(Color color) const;

    /// The colour as a wash through which the scene shows.
    Color Wash(Color color) const { return color.WithAlpha(IsPlot ? 23 : 92); }
};

} // namespace UI::Support
