#include "../Bodies/GBuffer.glsl"
#include "Hdr.glsl"
#include "Screen.glsl"

// How a surface throws light back: Lambert's law with a GGX highlight.

struct ShadedPoint {
    Surface Material;
    vec3 Position;
    vec3 ToViewer;
    float Depth; // Metres in front of the eye.
    vec2 Coordinate; // In the viewport.
    bool IsDroplet;
};

// The candela per square metre towards the viewer for each lux that arrives square to `toLight`.
vec3 Reflected(ShadedPoint point, vec3 toLight) {
    Surface surface = point.Material;

    // Spray shines in light from any side, and most in light from behind.
    if (point.IsDroplet)
        return surface.Albedo / Pi * (1.0 - 0.5 * dot(toLight, point.ToViewer));

    float lightCosine = dot(surface.Normal, toLight);
    if (lightCosine <= 0.0)
        return vec3(0.0);

    vec3 halfway = normalize(toLight + point.ToViewer * 1.0001);
    float viewCosine = max(dot(surface.Normal, point.ToViewer), 0.01);
    float halfCosine = clamp(dot(surface.Normal, halfway), 0.0, 1.0);

    // No lens is a point, so even a mirror shows a highlight of some size.
    float width = max(surface.Roughness * surface.Roughness, 0.02);
    float spread = halfCosine * halfCosine * (width * width - 1.0) + 1.0;
    float facets = width * width / (Pi * spread * spread);
    float unmasked = 0.5 / mix(2.0 * lightCosine * viewCosine, lightCosine + viewCosine, width);

    // A wholly matt surface has no sheen, and gives exactly its albedo.
    float grazing = pow(1.0 - clamp(dot(halfway, toLight), 0.0, 0.999), 5.0);
    float sheen = mix(0.04, 1.0, grazing) * min(4.0 * (1.0 - surface.Roughness), 1.0);
    vec3 mirrored = mix(vec3(sheen), mix(surface.Albedo, vec3(1.0), grazing), surface.Metallic);
    return (surface.Albedo * (1.0 - surface.Metallic) / Pi + mirrored * facets * unmasked) * lightCosine;
}
