#version 450 core
// Variants: - | FP16_CLAMP | AREAS
#include "../Common/Bindings.glsl"

// One axis of a Gaussian blur. With AREAS, the viewport covers one area of the source, which is blurred as if it were
// a texture of its own whose edges are clamped.

layout(std140, binding = FRAGMENT_CONSTANTS) uniform BlurConstants {
    vec2 Step; // One texel along the axis.
    float CenterWeight;
    int TapCount;
    vec4 Taps[32]; // The offset in texels, and the weight on each side.
    vec4 Area;     // The origin and the size of the source's area, in texture coordinates.
    vec4 Bounds;   // The centres of its first and its last texel.
};

layout(binding = 0) uniform sampler2D Source;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

vec4 Read(float offset) {
#ifdef AREAS
    vec2 at = clamp(Area.xy + Area.zw * Coordinate + Step * offset, Bounds.xy, Bounds.zw);
#else
    vec2 at = Coordinate + Step * offset;
#endif
    vec4 value = textureLod(Source, at, 0.0);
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
