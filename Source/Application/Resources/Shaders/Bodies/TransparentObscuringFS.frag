#version 450 core
#include "SurfaceFragment.glsl"

layout(location = 0) out vec4 Result; // What gets through, and in alpha the share of it that stays clear.

void main() {
    vec3 tint = mix(vec3(1.0), BodySurface().Albedo, clamp(Material.Tint, 0.0, 1.0));
    vec3 transmission = clamp(1.0 - Material.Opacity, 0.0, 1.0) * tint;
    float coverage = BodyCoverage();
    if (coverage == 0.0)
        discard;
    Result = vec4(mix(vec3(1.0), transmission, coverage), 1.0 - clamp(Material.Frost, 0.0, 1.0) * coverage);
}
