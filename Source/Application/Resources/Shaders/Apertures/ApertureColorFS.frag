#version 450 core
#include "Aperture.glsl"

layout(std140, binding = FRAGMENT_CONSTANTS) uniform ColorConstants { vec4 Color; };

layout(location = 0) out vec4 Result;

void main() {
    Result = Color;
}
