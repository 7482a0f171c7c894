// Variants: USE_SHARED_APERTURE_ONLY | USE_ANY_APERTURE
// Variants: - | SMOKE_BOX_COUNT_1
#include "BeamLight.glsl"
#include "HazeRay.glsl"

// Cuts a span within the beam's pyramid down to the cone in it, so that no sample is spent on the dark corners.
vec2 ClipToCone(vec2 span, vec4 origin, vec4 direction) {
    // The offset from the axis and the radius both change evenly along the ray.
    vec4 start = origin + direction * span.x;
    vec3 from = vec3(2.0 * start.xy - start.w, 1.02 * start.w);
    vec3 along = vec3(2.0 * direction.xy - direction.w, 1.02 * direction.w);
    const vec3 form = vec3(1.0, 1.0, -1.0);
    float a = dot(along * form, along);
    float b = dot(along * form, from);
    float discriminant = b * b - a * dot(from * form, from);
    if (a < 1e-4)
        return span;
    if (discriminant <= 0.0)
        return vec2(0.0);
    vec2 crossings = span.x + (vec2(-1.0, 1.0) * sqrt(discriminant) - b) / a;
    return vec2(max(span.x, crossings.x), min(span.y, crossings.y));
}

// The ray as the beam's images see it, and the metres along it where it runs through the beam.
struct RayInBeam {
    vec4 Origin;
    vec4 Direction;
    vec2 Span; // Empty when x is not below y.
};

// `matrix` is the beam's texture matrix, `lensDepth` the lens's distance from the apex.
RayInBeam RayThroughBeam(mat4 matrix, float lensDepth, bool isCircular, Ray ray) {
    vec4 origin = matrix * vec4(ray.Origin, 1.0);
    vec4 direction = matrix * vec4(ray.Direction, 0.0);
    vec2 span = ClipSpan(ray.Span, origin.w - lensDepth, direction.w);
    for (int axis = 0; axis < 2; ++axis) {
        span = ClipSpan(span, origin[axis], direction[axis]);
        span = ClipSpan(span, origin.w - origin[axis], direction.w - direction[axis]);
    }
    if (span.x < span.y && isCircular)
        span = ClipToCone(span, origin, direction);
    return RayInBeam(origin, direction, span);
}

// Whether the ray may run through the beam: through the cone about its pyramid, or about the cone in it, with room to
// spare. It reads little of the record, since a software renderer reads a buffer one pixel at a time.
bool CrossesLight(uint beam, Ray ray) {
    vec3 axis = Beams[beam].Direction;
    float tangent = tan(0.5 * Beams[beam].ConeAngle) * (Beams[beam].IsCircular ? 1.05 : 1.5);
    float cosineSquared = 1.0 / (1.0 + tangent * tangent);

    // Ahead of the apex, inside the cone, the height along the axis is at least the cosine times the distance from the
    // apex. Squared, that is a quadratic along the ray, whose greatest value lies at an end of the span or at its peak.
    vec3 fromApex = ray.Origin - Beams[beam].Apex;
    float height = dot(fromApex, axis);
    float rise = dot(ray.Direction, axis);
    vec2 span = ClipSpan(ray.Span, height, rise);
    float a = rise * rise - cosineSquared;
    float b = height * rise - cosineSquared * dot(fromApex, ray.Direction);
    float c = height * height - cosineSquared * dot(fromApex, fromApex);
    vec3 along = vec3(span, clamp(-b / (abs(a) < 1e-12 ? 1e-12 : a), span.x, span.y));
    vec3 inside = (a * along + 2.0 * b) * along + c;
    return span.x < span.y && max(inside.x, max(inside.y, inside.z)) >= 0.0;
}

// The shaft of one beam along the ray.
vec3 HazeOfLight(uint beam, Ray ray, Glass glass) {
    BeamOptics optics = OpticsOf(beam);
    RayInBeam inBeam = RayThroughBeam(optics.TextureMatrix, optics.LensDepth, Beams[beam].IsCircular, ray);
    vec4 origin = inBeam.Origin;
    vec4 direction = inBeam.Direction;
    vec2 span = inBeam.Span;
    int count = span.x < span.y ? Beams[beam].SampleCount : 0;
    if (count == 0)
        return vec3(0.0);

    // The image is blurred as far as the samples lie apart in it, along the ray or from pixel to pixel. Or else they
    // would show as streaks.
    vec4 entry = origin + direction * span.x;
    vec4 exit = origin + direction * span.y;
    float gap = distance(entry.xy / entry.w, exit.xy / exit.w) * optics.Resolution / float(9 * count);
    float pixel = PixelSizeAt(0.5 * (span.x + span.y) * ray.DepthPerMeter) /
                  TexelSizeAt(optics, vec3(0.5 * (entry.w + exit.w)));
    float level = log2(max(1.5 * max(gap, pixel), 1.0));
    // Each sample asks about four of the apertures, and its interleaved neighbours the others.
    int stride = clamp((optics.ApertureCount + 3) / 4, 1, Beams[beam].StepDivisor);

    Fan fan = FanOver(ray, span, optics.Apex, count);
    vec3 sum = vec3(0.0);
    // A software renderer pays for both ways of a branch, and for a loop's body once more unless the test comes last.
    int index = 0;
    do {
        vec2 part = SampleOf(fan, index);
        vec3 point = PointOn(ray, part.x);
        vec4 projected = origin + direction * part.x;
        vec3 place = vec3(projected.xy / projected.w, projected.w);
        float range = distance(point, optics.Apex);

#ifdef USE_ANY_APERTURE
        // The cells are small, and a merged image is the only cone of its beam.
        vec3 light = LightOfApertures(optics, place, optics.ApertureCount > 1 ? 0.0 : level,
                                      (index + InterleavedIndex(gl_FragCoord.xy)) % stride, stride);
#else
        vec3 light = ImageAt(optics, place.xy, level) * ShareOfPeak(optics, place.xy) / (range * range);
#endif

        float shadow = VarianceShadow(textureLod(BeamShadows, vec3(place.xy, optics.Layer), 0.0).xy, range);
        float scattered = ScatteringAt(point) * Phase(dot(optics.Apex - point, ray.Direction) / range) * part.y;
        sum += light * shadow * scattered * SeenThrough(glass, part.x * ray.DepthPerMeter);
    } while (++index < count);
    return Bounded(Beams[beam].Candela * sum);
}

#include "TiledHaze.glsl"
