#version 450 core
#include "Aperture.glsl"

layout(binding = 0) uniform sampler2D Video;

layout(location = 0) in vec4 Projective;
layout(location = 0) out vec4 Result;

void main() {
    // A frame has no mip levels, and is mostly larger than the beam's image.
    vec2 place = Projective.xy / Projective.w;
    vec3 sum = vec3(0.0);
    for (int tap = 0; tap < 4; ++tap)
        sum += textureLod(Video, place + fwidth(place) * (vec2(tap & 1, tap >> 1) - 0.5) * 0.5, 0.0).rgb;
    Result = vec4(AsTransmission(sum / 4.0), 1.0);
}
