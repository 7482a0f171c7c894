#version 450 core
#include "PrimitiveFragment.glsl"

layout(binding = 0) uniform sampler2D Picture;

layout(location = 0) out vec4 Result;

void main() {
    vec4 texel = texture(Picture, Coordinate);
    if (HasStyle(StyleIgnoresTextureAlpha))
        texel.a = 1.0;
    Result = HasStyle(StyleTextured) ? Color * texel : Color;
    if (IsInvisible(Result.a))
        discard;
}
