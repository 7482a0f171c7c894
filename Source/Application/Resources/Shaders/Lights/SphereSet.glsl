#include "LightTiles.glsl"
#include "VarianceShadow.glsl"

// A set of luminous spheres, as UI::Gx::LightSet::Bind provides it. All is in world space and metres.

// As UI::Gx::SphereLightRecord.
struct SphereLight {
    vec3 Lux; // At the sphere's surface, in ACEScg.
    bool IsLit;
    vec3 Center;
    float Radius;
    float InfluenceRadius; // Nothing beyond it is lit.
    float FadeStart; // Where the light begins to fade out.
    float FadeLength;
    int Layer;
};

// Only the lit spheres.
layout(std430, binding = 0) readonly buffer SphereRecords { SphereLight Spheres[]; };

layout(binding = 12) uniform samplerCubeArray SphereShadows; // The distance from the centre and its square.

// From 0 in full shadow to 1.
float SphereShadow(uint sphere, vec3 point) {
    vec3 offset = point - Spheres[sphere].Center;
    vec4 place = vec4(offset.x, offset.y, -offset.z, float(Spheres[sphere].Layer));
    return VarianceShadow(textureLod(SphereShadows, place, 0.0).xy, length(offset));
}
