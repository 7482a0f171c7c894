#version 450 core
// Variants: NO_TRANSP | TRANSP
// Variants: - | SMOKE_BOX_COUNT_1
#include "HazeRay.glsl"
#include "SphereLight.glsl"

layout(location = 0) out vec4 Result;

const int SampleCount = 6;

vec3 Halo(uint sphere, Ray ray, Glass glass) {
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

void main() {
    Ray ray = RayInSight();
    Glass glass = GlassAt(Coordinate);
    LightList list = LightsAtAnyDepth(TileAt(Coordinate));
    vec3 sum = vec3(0.0);
    for (uint entry = 0u; entry < list.Count; ++entry)
        sum += Halo(LightOf(list, entry), ray, glass);
    Result = vec4(Bounded(sum), 0.0);
}
