// Variants: - | SMOKE_BOX_COUNT_1
#include "HazeRay.glsl"
#include "SphereLight.glsl"

const int SampleCount = 6;

// The metres along the ray where it runs through the sphere's reach. Empty when x is not below y.
vec2 SpanThroughSphere(uint sphere, Ray ray) {
    vec3 center = Spheres[sphere].Center;
    float nearest = dot(center - ray.Origin, ray.Direction);
    vec3 passing = PointOn(ray, nearest) - center;
    float reach = Spheres[sphere].InfluenceRadius;
    float halfChord = sqrt(max(reach * reach - dot(passing, passing), 0.0));
    return vec2(max(ray.Span.x, nearest - halfChord), min(ray.Span.y, nearest + halfChord));
}

bool CrossesLight(uint sphere, Ray ray) {
    vec2 span = SpanThroughSphere(sphere, ray);
    return span.x < span.y;
}

// The halo of one sphere along the ray.
vec3 HazeOfLight(uint sphere, Ray ray, Glass glass) {
    vec3 center = Spheres[sphere].Center;
    vec2 span = SpanThroughSphere(sphere, ray);
    if (!(span.x < span.y))
        return vec3(0.0);

    Fan fan = FanOver(ray, span, center, SampleCount);
    vec3 sum = vec3(0.0);
    for (int index = 0; index < SampleCount; ++index) {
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
