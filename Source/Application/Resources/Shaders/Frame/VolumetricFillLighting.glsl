#include "FillLight.glsl"
#include "HazeRay.glsl"

// The glow of the haze in the fill light, and in alpha the share of a surface's light that gets through the haze.

layout(location = 0) out vec4 Result;

const int SampleCount = 4;

// All of the extinction would hide a far stage.
const float ExtinctionShare = 0.25;

// The air is lit less than the surfaces around it. More would lay a grey veil over the shafts.
const float GlowShare = 0.1;

void main() {
    Ray ray = RayInSight();
    Glass glass = GlassAt(Coordinate);
    float step = max(ray.Span.y - ray.Span.x, 0.0) / float(SampleCount);
    vec3 glow = vec3(0.0);
    float thickness = 0.0;
    for (int index = 0; index < (step > 0.0 ? SampleCount : 0); ++index) {
        float along = ray.Span.x + step * (float(index) + InterleavedOffset(gl_FragCoord.xy));
        vec3 point = PointOn(ray, along);
        float scattered = ScatteringAt(point) * step;
        vec3 lux = vec3(0.0);
        for (int cluster = 0; cluster < FillClusterCount(); ++cluster)
            lux += Bounded(FillIlluminance(cluster, ClusterCenters[cluster].xyz - point));
        glow += lux * scattered / (4.0 * Pi) * SeenThrough(glass, along * ray.DepthPerMeter);
        thickness += scattered;
    }
    Result = vec4(Bounded(GlowShare * glow), exp(-ExtinctionShare * thickness));
}
