#version 450 core
#include "SurfaceVertex.glsl"

layout(location = EXTRA) in float VertexAlpha;

const vec2 Corners[6] = vec2[](vec2(-1, 1), vec2(1, 1), vec2(1, -1), vec2(1, -1), vec2(-1, -1), vec2(-1, 1));

void main() {
    EmitSurface();
    Droplet = vec3(Corners[gl_VertexID % 6], VertexAlpha);
}
