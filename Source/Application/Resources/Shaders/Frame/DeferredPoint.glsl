#include "Reflection.glsl"

// For the full-screen passes that shade the G-buffer.

layout(binding = 0) uniform sampler2D Albedos;
layout(binding = 1) uniform sampler2D Normals;
layout(binding = 2) uniform sampler2D Depths;

layout(location = 0) in vec2 Coordinate;

// Discards a pixel that shows no surface.
ShadedPoint PointInSight() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    float stored = texelFetch(Depths, pixel, 0).r;
    if (stored == 1.0)
        discard;
    float depth = ViewDepth(stored);
    vec3 position = WorldPointAt(Coordinate, depth);
    Surface surface = UnpackSurface(texelFetch(Albedos, pixel, 0), texelFetch(Normals, pixel, 0));
    surface.Normal = normalize(surface.Normal);
    return ShadedPoint(surface, position, TowardsViewer(position), depth, Coordinate, false);
}
