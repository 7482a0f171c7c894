#version 450 core
#include "MaterialColor.glsl"

layout(std140, binding = FRAGMENT_CONSTANTS) uniform GlowConstants {
    vec3 Luminance;
};

layout(location = 0) out vec4 Result;

void main() {
    Result = Glow(Luminance);
}
