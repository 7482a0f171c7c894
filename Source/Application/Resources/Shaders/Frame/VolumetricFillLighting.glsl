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

    // A software renderer shades a block of pixels together and pays for every branch, so every pixel takes all of the
    // samples, which weigh nothing when it sees no haze. Each cluster's colour is read once for all of them.
    vec3 points[SampleCount];
    vec3 weights[SampleCount];
    float thickness = 0.0;
    for (int index = 0; index < SampleCount; ++index) {
        float along = ray.Span.x + step * (float(index) + InterleavedOffset(gl_FragCoord.xy));
        points[index] = PointOn(ray, along);
        float scattered = ScatteringAt(points[index]) * step;
        weights[index] = scattered / (4.0 * Pi) * SeenThrough(glass, along * ray.DepthPerMeter);
        thickness += scattered;
    }
    vec3 glow = vec3(0.0);
    int cluster = 0;
    // The test comes last, or the loop would run once more for none of them.
    if (FillClusterCount() > 0)
        do {
            vec3 lux = ClusterLux(cluster);
            for (int index = 0; index < SampleCount; ++index)
                glow += Bounded(FillIlluminance(lux, ClusterCenters[cluster].xyz - points[index])) * weights[index];
        } while (++cluster < FillClusterCount());
    Result = vec4(Bounded(GlowShare * glow), exp(-ExtinctionShare * thickness));
}
