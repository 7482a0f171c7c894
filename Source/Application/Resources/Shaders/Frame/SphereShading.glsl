#include "Reflection.glsl"
#include "SphereLight.glsl"

vec3 ShadeWithSpheres(ShadedPoint point) {
    LightList list = LightsAt(TileAt(point.Coordinate), SliceAt(point.Depth));
    float shadowTexel = 2.0 / float(textureSize(SphereShadows, 0).x);
    vec3 sum = vec3(0.0);
    for (uint entry = 0u; entry < list.Count; ++entry) {
        uint sphere = LightOf(list, entry);
        vec3 toLight = Spheres[sphere].Center - point.Position;
        float range = length(toLight);
        float shadow = SphereShadow(sphere, point.Position + point.Material.Normal * 1.5 * shadowTexel * range);
        sum += Bounded(SphereIlluminance(sphere, range) * shadow * Reflected(point, toLight / range));
    }
    return sum;
}
