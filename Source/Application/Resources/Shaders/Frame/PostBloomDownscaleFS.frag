#version 450 core
#include "Hdr.glsl"

// Downsamples a picture to half its size through a tent of four by four texels, so that a small light does not flicker as it moves.

layout(binding = 0) uniform sampler2D Source;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

void main() {
    vec2 reach = 0.75 / vec2(textureSize(Source, 0));
    vec3 sum = vec3(0.0);
    for (int corner = 0; corner < 4; ++corner)
        sum += Bounded(textureLod(Source, Coordinate + reach * (vec2(corner & 1, corner >> 1) * 2.0 - 1.0), 0.0).rgb);
    Result = vec4(sum / 4.0, 1.0);
}
