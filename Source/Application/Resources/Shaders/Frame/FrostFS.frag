#version 450 core
#include "Hdr.glsl"

// Lays a blurred picture over what is seen through frosted bodies.

layout(binding = 0) uniform sampler2D Blurred;
layout(binding = 1) uniform sampler2D Transmission; // Its alpha is the share that stays clear.

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

void main() {
    float clear = textureLod(Transmission, Coordinate, 0.0).a;
    if (clear == 1.0)
        discard;
    Result = vec4(Bounded(textureLod(Blurred, Coordinate, 0.0).rgb), 1.0 - clear * clear);
}
