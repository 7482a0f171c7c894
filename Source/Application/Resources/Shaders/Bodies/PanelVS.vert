#version 450 core
#include "Panel.glsl"
#include "SurfaceVertex.glsl"

layout(location = 4) out vec2 Cell;

void main() {
    EmitSurface();
    Cell = (ObjectToCells * vec4(VertexPosition, 1.0)).xy;
}
