#pragma once

#include <cstdint>

namespace UI::Gx {

enum class ViewKinds : std::int32_t { Top = 0, Front = 1, Side = 2, Perspective = 3, Orthographic = 4 };

/// Whether the view looks along one of the world's axes.
constexpr bool IsStandard(ViewKinds kind) {
    return kind == ViewKinds::Top || kind == ViewKinds::Front || kind == ViewKinds::Side;
}

enum class ModelSpaces : std::int32_t { Screen = 0, Plot = 1, Live = 2 };

enum class FaceStyles : std::int32_t { Wireframe = 0, Solid = 1 };

enum class LineModes : std::int32_t {
    Normal = 0,
    Scaled = 2, ///< The lines of plot items take the view's line width, and show no selection.
};

/// The pass that the scene is drawn for.
enum class RenderModes : std::int32_t {
    Geometry = 0, ///< Opaque materials into the G-buffer.
    Shadow = 1,
    PickPoint = 2,
    PickRectangle = 3,
    PickDepth = 4,
    PlotGhost = 5, ///< Selected objects, faded, where they would stand without their plot transformation.
    Forward = 6,
    ForwardTransparent = 7,
    SelectionOutline = 8,
    Luminous = 10,
    Transmission = 14, ///< What transparent bodies let through.
    Billboards = 16,
};

} // namespace UI::Gx
