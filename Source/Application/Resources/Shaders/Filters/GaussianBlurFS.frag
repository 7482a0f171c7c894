#version 450 core
// Variants: - | FP16_CLAMP
#include "../Common/Bindings.glsl"

// One axis of a Gaussian blur.

layout(std140, binding = FRAGMENT_CONSTANTS) uniform BlurConstants {
    vec2 Step; // One texel along the axis.
    float CenterWeight;
    int TapCount;
    vec4 Taps[32]; // The offset in texels, and the weight on each side.
};

layout(binding = 0) uniform sampler2D Source;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

vec4 Read(float offset) {
    vec4 value = textureLod(Source, Coordinate + Step * offset, 0.0);
#ifdef FP16_CLAMP
    value = min(value, vec4(60000.0));
#endif
    return value;
}

void main() {
    Result = CenterWeight * Read(0.0);
    for (int tap = 0; tap < TapCount; ++tap)
        Result += Taps[tap].y * (Read(Taps[tap].x) + Read(-Taps[tap].x));
}
