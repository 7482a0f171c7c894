#version 450 core
#include "Aperture.glsl"

// The cross-section of a beam between the two ends of its zoom. All three images hold square roots.

layout(std140, binding = FRAGMENT_CONSTANTS) uniform IntensityConstants {
    float Zoom;
    float Rotation;
};
layout(binding = 0) uniform sampler2D Wide;
layout(binding = 1) uniform sampler2D Narrow;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

void main() {
    vec2 place = ToCoordinate(Turned(FromCenter(Coordinate), -Rotation));
    float wide = texture(Wide, place).r;
    float narrow = texture(Narrow, place).r;
    Result = vec4(sqrt(mix(wide * wide, narrow * narrow, Zoom)));
}
