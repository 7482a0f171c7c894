#include "BeamLight.glsl"
#include "Reflection.glsl"

// Beams and lasers on a surface. Their images and shadow maps are small and are thrown large, so both are read through
// cubic curves, which show no texels.

// A Catmull-Rom curve keeps a gobo's edges steep. Filtered taps stand for the inner pairs of texels, and the corners
// weigh too little to count.
vec3 SharpImageAt(BeamOptics optics, vec2 coordinate) {
    vec2 place = coordinate * optics.Resolution - 0.5;
    vec2 t = fract(place);
    vec2 rest = 1.0 - t;
    vec2 before = -0.5 * t * rest * rest;
    vec2 after = -0.5 * t * t * rest;
    vec2 inner = 1.0 - before - after;
    vec2 base = (floor(place) + 0.5) / optics.Resolution;
    float texel = 1.0 / optics.Resolution;
    vec2 middle = base + texel * t * (0.5 + t * (2.0 - 1.5 * t)) / inner;

    vec4 sum = inner.x * inner.y * vec4(ImageAt(optics, middle, 0.0), 1.0);
    sum += before.x * inner.y * vec4(ImageAt(optics, vec2(base.x - texel, middle.y), 0.0), 1.0);
    sum += after.x * inner.y * vec4(ImageAt(optics, vec2(base.x + 2.0 * texel, middle.y), 0.0), 1.0);
    sum += inner.x * before.y * vec4(ImageAt(optics, vec2(middle.x, base.y - texel), 0.0), 1.0);
    sum += inner.x * after.y * vec4(ImageAt(optics, vec2(middle.x, base.y + 2.0 * texel), 0.0), 1.0);
    return clamp(sum.rgb / sum.a, 0.0, 1.0);
}

// Four comparisons, each with a filtered texel, round off the steps along a shadow's edge.
float SoftShadow(BeamOptics optics, vec3 point) {
    vec2 place = PlaceInBeam(optics, point).xy;
    float range = distance(point, optics.Apex);
    float texel = 1.0 / float(textureSize(BeamShadows, 0).x);
    const vec2 offsets[4] = vec2[](vec2(0.25, 0.75), vec2(0.75, -0.25), vec2(-0.25, -0.75), vec2(-0.75, 0.25));
    float sum = 0.0;
    for (int tap = 0; tap < 4; ++tap)
        sum += VarianceShadow(textureLod(BeamShadows, vec3(place + offsets[tap] * texel, optics.Layer), 0.0).xy, range);
    return sum / 4.0;
}

// In lux, square to the ray. A set whose beams all take one of the two ways leaves the other out, since a software
// renderer pays for both.
vec3 BeamIlluminance(BeamOptics optics, vec3 place, ShadedPoint point) {
    float level = log2(PixelSizeAt(point.Depth) / TexelSizeAt(optics, place));
#ifndef USE_SHARED_APERTURE_ONLY
#ifndef USE_SEPARATE_APERTURES_ONLY
    if (optics.ApertureCount > 1)
#endif
        return Beams[optics.Index].Candela * LightOfApertures(optics, place, level, 0, 1);
#endif
#ifndef USE_SEPARATE_APERTURES_ONLY
    // Where the beam has no light, its image is not read.
    float share = ShareOfPeak(optics, place.xy);
    if (share == 0.0)
        return vec3(0.0);
    vec3 ray = point.Position - optics.Apex;
    vec3 image = level < 0.0 ? SharpImageAt(optics, place.xy) : ImageAt(optics, place.xy, level);
    return Beams[optics.Index].Candela * image * share / dot(ray, ray);
#endif
}

// Whether a point may lie in a beam: in the cone about its pyramid. It reads little of the record, since a software
// renderer reads a buffer one pixel at a time.
bool MayReach(uint beam, vec3 point) {
    vec3 fromApex = point - Beams[beam].Apex;
    float height = dot(fromApex, Beams[beam].Direction);
    // Wider than the pyramid's corners, which lie at the square root of 2 times the tangent of its half angle.
    float tangent = 1.5 * tan(0.5 * Beams[beam].ConeAngle);
    return height > 0.0 && height * height * (1.0 + tangent * tangent) >= dot(fromApex, fromApex);
}

vec3 ShadeWithBeams(ShadedPoint point, bool areLasers) {
    LightList list = LightsAt(TileAt(point.Coordinate), SliceAt(point.Depth));
    vec3 sum = vec3(0.0);
    if (list.Count == 0u)
        return sum;
    // A software renderer runs a loop's body once more after its last pixel has left, unless the test comes last.
    uint entry = 0u;
    do {
        uint beam = LightOf(list, entry);
        if (!MayReach(beam, point.Position))
            continue;
        BeamOptics optics = OpticsOf(beam);
        vec3 place = PlaceInBeam(optics, point.Position);
        if (!IsInBeam(optics, place))
            continue;

        // The cheap tests come first, so that a surface that faces away from the beam, or lies where it has no light,
        // costs no reads of the beam's textures.
        vec3 toLight = normalize(optics.Apex - point.Position);
        if (!point.IsDroplet && dot(point.Material.Normal, toLight) <= 0.0)
            continue;
        vec3 light = BeamIlluminance(optics, place, point);
        if (light == vec3(0.0))
            continue;

        // A surface is asked for its shadow a little above itself, lest it meets its own coarse picture.
        float shadowTexel = 2.0 * optics.Slope * place.z / float(textureSize(BeamShadows, 0).x);
        vec3 lifted = point.Position + point.Material.Normal * min(1.5 * shadowTexel, 0.25);
        float shadow = areLasers ? LaserShadow(optics.Index, lifted) : SoftShadow(optics, lifted);
        sum += Bounded(light * shadow * Reflected(point, toLight));
    } while (++entry < list.Count);
    return sum;
}
