#version 450 core
#include "Aperture.glsl"

// A gobo, turned in its holder.

layout(std140, binding = FRAGMENT_CONSTANTS) uniform GoboConstants { float Rotation; };
layout(binding = 0) uniform sampler2D Gobo;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

void main() {
    Result = vec4(AsTransmission(texture(Gobo, ToCoordinate(Turned(FromCenter(Coordinate), -Rotation))).rgb), 1.0);
}
