// Variants: - | SMOKE_BOX_COUNT_1
#include "HazeRay.glsl"
#include "SphereLight.glsl"

const int SampleCount = 6;

// The halo of one sphere along the ray.
vec3 HazeOfLight(uint sphere, Ray ray, Glass glass) {
    vec3 center = Spheres[sphere].Center;
    float nearest = dot(center - ray.Origin, ray.Direction);
    vec3 passing = PointOn(ray, nearest) - center;
    float reach = Spheres[sphere].InfluenceRadius;
    float halfChord = sqrt(max(reach * reach - dot(passing, passing), 0.0));
    vec2 span = vec2(max(ray.Span.x, nearest - halfChord), min(ray.Span.y, nearest + halfChord));
    int count = span.x < span.y ? SampleCount : 0;

    Fan fan = FanOver(ray, span, center, SampleCount);
    vec3 sum = vec3(0.0);
    for (int index = 0; index < count; ++index) {
        vec2 part = SampleOf(fan, index);
        vec3 point = PointOn(ray, part.x);
        float range = distance(point, center);
        float scattered = ScatteringAt(point) * Phase(dot(center - point, ray.Direction) / range) * part.y;
        sum += SphereIlluminance(sphere, range) * SphereShadow(sphere, point) * scattered *
               SeenThrough(glass, part.x * ray.DepthPerMeter);
    }
    return Bounded(sum);
}

#include "TiledHaze.glsl"
