#pragma once

#include "Gx/Device/DeviceBuffer.h"

namespace UI::Gx {

class RenderResources;
struct Program;

/// The programs and the geometry that bodies are drawn with. Get them with `RenderResources::Shared`.
struct BodyPrograms {
    /// Those of a transparent surface.
    struct Transparent {
        Transparent(RenderResources& resources, std::string_view vertexShader);

        const Program* Obscuring;
        const Program* Ambient;
        const Program* Beams;
        const Program* Lasers;
        const Program* Spheres;
    };

    explicit BodyPrograms(RenderResources& resources);

    const Program* Geometry;
    const Program* Shadow;
    const Program* Luminous;
    const Program* LightShape;
    const Program* PanelScreen;
    const Program* PanelObscuring;
    const Program* Solid;
    const Program* MappingPicture;
    Transparent Glass;
    Transparent Water;

    Ref<VertexBuffer> MappingQuad;  ///< The unit square as a strip.
    Ref<VertexBuffer> MappingLines; ///< Its sides and its diagonals.
};

} // namespace UI::Gx
