#include "Reflection.glsl"
#include "SphereLight.glsl"

vec3 ShadeWithSpheres(ShadedPoint point) {
    LightList list = LightsAt(TileAt(point.Coordinate), SliceAt(point.Depth));
    float shadowTexel = 2.0 / float(textureSize(SphereShadows, 0).x);
    vec3 sum = vec3(0.0);
    if (list.Count == 0u)
        return sum;
    // As for beams, the loop tests last.
    uint entry = 0u;
    do {
        uint sphere = LightOf(list, entry);
        vec3 toLight = Spheres[sphere].Center - point.Position;
        float range = length(toLight);
        float shadow = SphereShadow(sphere, point.Position + point.Material.Normal * 1.5 * shadowTexel * range);
        sum += Bounded(SphereIlluminance(sphere, range) * shadow * Reflected(point, toLight / range));
    } while (++entry < list.Count);
    return sum;
}
