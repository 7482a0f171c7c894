#version 450 core
#include "Aperture.glsl"

// One axis of the blur of frost, or the images of a prism.

layout(std140, binding = FRAGMENT_CONSTANTS) uniform EffectConstants {
    vec2 Blur; // How far it reaches to each side, in texture coordinates.
    float PrismScale;
    int FacetCount;
    vec4 Facets[16]; // The offset in widths of one image, and the angle.
};
layout(binding = 0) uniform sampler2D Source;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

vec3 Read(vec2 point) {
    return textureLod(Source, ToCoordinate(point), 0.0).rgb;
}

void main() {
    vec2 point = FromCenter(Coordinate);
    vec4 sum = vec4(0.0);
    for (int facet = 0; facet < FacetCount; ++facet)
        sum += vec4(Read(point * PrismScale - Turned(vec2(2.0 * Facets[facet].x, 0.0), Facets[facet].y)), 1.0);

    if (FacetCount == 0) {
        // The image shrinks to make room for its blurred rim.
        for (int tap = -10; tap <= 10; ++tap) {
            float offset = float(tap) / 10.0;
            sum += exp(-2.5 * offset * offset) * vec4(Read(point * (1.0 + 2.0 * Blur) + 2.0 * Blur * offset), 1.0);
        }
    }
    Result = sum / sum.a;
}
