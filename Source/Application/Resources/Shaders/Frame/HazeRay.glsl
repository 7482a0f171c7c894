#include "Haze.glsl"

// For the full-screen passes that gather light along the line of sight.

layout(binding = 0) uniform sampler2D ViewDepths;
layout(location = 0) in vec2 Coordinate;

struct Ray {
    vec3 Origin;
    vec3 Direction;
    float DepthPerMeter;
    vec2 Span; // The metres along it between which it runs through haze. Empty when x is not below y.
};

vec3 PointOn(Ray ray, float along) {
    return ray.Origin + ray.Direction * along;
}

// Cuts a span down to where `height + rise * along` is positive.
vec2 ClipSpan(vec2 span, float height, float rise) {
    float crossing = -height / (abs(rise) < 1e-12 ? 1e-12 : rise);
    return rise > -1e-12 ? vec2(max(span.x, crossing), span.y) : vec2(span.x, min(span.y, crossing));
}

Ray RayInSight() {
    vec3 origin = WorldPointAt(Coordinate, 0.0);
    vec3 forOneMeter = mat3(InverseView) * (ViewPointAt(Coordinate, 1.0) - ViewPointAt(Coordinate, 0.0));
    Ray ray = Ray(origin, normalize(forOneMeter), 1.0 / length(forOneMeter), vec2(1e9, 0.0));
    float surface = texelFetch(ViewDepths, ivec2(gl_FragCoord.xy), 0).r / ray.DepthPerMeter;

    for (int box = 0; box < BOX_COUNT; ++box) {
        vec3 from = (SmokeBoxes[box].WorldToBox * vec4(origin, 1.0)).xyz;
        vec3 along = mat3(SmokeBoxes[box].WorldToBox) * ray.Direction;
        vec2 span = vec2(0.0, surface);
        for (int axis = 0; axis < 3; ++axis)
            span = ClipSpan(ClipSpan(span, 1.0 + from[axis], along[axis]), 1.0 - from[axis], -along[axis]);
        if (span.x < span.y)
            ray.Span = vec2(min(ray.Span.x, span.x), max(ray.Span.y, span.y));
    }
    return ray;
}

// Samples that lie at equal angles as a light sees them. They crowd where it is bright, and take the law of the
// inverse square out of the sum.
struct Fan {
    float Nearest; // Along the ray, where it passes the light.
    float Clearance;
    float FirstAngle;
    float Step;
};

Fan FanOver(Ray ray, vec2 span, vec3 light, int count) {
    float nearest = dot(light - ray.Origin, ray.Direction);
    float clearance = max(distance(PointOn(ray, nearest), light), 0.02);
    vec2 angles = atan((span - nearest) / clearance);
    float step = (angles.y - angles.x) / float(count);
    return Fan(nearest, clearance, angles.x + step * InterleavedOffset(gl_FragCoord.xy), step);
}

// How far along the ray a sample lies, and the metres that it stands for.
vec2 SampleOf(Fan fan, int index) {
    float tangent = tan(fan.FirstAngle + fan.Step * float(index));
    return vec2(fan.Nearest + fan.Clearance * tangent, fan.Clearance * fan.Step * (1.0 + tangent * tangent));
}
