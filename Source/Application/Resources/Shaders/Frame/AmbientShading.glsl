#include "FillLight.glsl"
#include "Reflection.glsl"

layout(std140, binding = FRAGMENT_CONSTANTS) uniform AmbientConstants { vec3 AmbientLux; };

// The light that has no sharp direction, and so neither highlights nor shadows.
vec3 ShadeWithAmbient(ShadedPoint point) {
    vec3 lux = AmbientLux;
    for (int cluster = 0; cluster < FillClusterCount(); ++cluster) {
        vec3 toCluster = ClusterCenters[cluster].xyz - point.Position;
        float facing = 0.5 + 0.5 * dot(point.Material.Normal, toCluster) / (length(toCluster) + 1.0);
        lux += Bounded(FillIlluminance(cluster, toCluster)) * facing * facing;
    }
    return point.Material.Albedo * lux / Pi;
}
