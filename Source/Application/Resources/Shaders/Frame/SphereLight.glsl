#include "../Lights/SphereSet.glsl"

// The lux of a sphere at a distance from its centre, square to the ray and before shadows.
vec3 SphereIlluminance(uint sphere, float range) {
    float nearness = Spheres[sphere].Radius / max(range, Spheres[sphere].Radius);
    float faded = clamp((range - Spheres[sphere].FadeStart) / Spheres[sphere].FadeLength, 0.0, 1.0);
    return Spheres[sphere].Lux * nearness * nearness * (1.0 - faded);
}
