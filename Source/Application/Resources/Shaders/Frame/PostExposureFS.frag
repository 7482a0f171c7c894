#version 450 core
#include "../Common/Bindings.glsl"
#include "Hdr.glsl"

// The camera: from light to the colours of a display.

layout(std140, binding = FRAGMENT_CONSTANTS) uniform ExposureConstants {
    mat4 ToCurveSpace; // From ACEScg, with the white balance. White has equal channels there.
    mat4 ToDisplay;
    float Gain;
    float HueClamp;
    float BloomAmount;
    bool IsAutomatic;
    vec2 TileOrigin; // Of a tile of the frame: where the target's texel 0 lies in the whole frame, in pixels.
    vec2 FrameSize;  // Of the whole frame, whose bloom the tile shares.
};

layout(binding = 0) uniform sampler2D Light;
layout(binding = 1) uniform sampler2D Bloom;
layout(binding = 2) uniform sampler2D Adaptation;

layout(location = 0) out vec4 Result;

const float ManualMidpoint = 200.0;

// A little steeper than the light itself, as film is, or else the gaps between beams turn grey.
const float Contrast = 1.25;

// Up to half a step of the 8-bit output either way, which hides the bands in soft gradients.
vec3 Dithered(vec3 color, vec2 pixel) {
    float noise = fract(dot(pixel, vec2(0.7548777, 0.5698403))) - 0.5;
    vec3 stepSize = max(2.275 * pow(max(color, 1e-6), vec3(0.5833)), 1.0 / 12.92) / 255.0;
    return color + 0.98 * noise * stepSize;
}

void main() {
    vec2 pixel = gl_FragCoord.xy + TileOrigin;
    vec3 light = Bounded(texelFetch(Light, ivec2(gl_FragCoord.xy), 0).rgb);
    light = mix(light, textureLod(Bloom, pixel / FrameSize, 0.0).rgb, BloomAmount);

    float midpoint = IsAutomatic ? texelFetch(Adaptation, ivec2(0), 0).r : ManualMidpoint;
    vec3 exposed = pow(max(mat3(ToCurveSpace) * light * Gain / midpoint, 1e-12), vec3(Contrast));
    float peak = max(exposed.r, max(exposed.g, exposed.b));
    vec3 toned = mix(exposed / (1.0 + exposed), exposed / (1.0 + peak), HueClamp);
    Result = vec4(Dithered(clamp(mat3(ToDisplay) * toned, 0.0, 1.0), pixel), 1.0);
}
