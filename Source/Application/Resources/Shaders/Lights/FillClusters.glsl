#include "../Common/Bindings.glsl"

// The few sources that stand for the light that the scene throws back, as
// UI::Gx::FillLightingRenderer::SetClusterConstants provides them.

layout(std140, binding = LIGHTS_CONSTANTS) uniform ClusterConstants {
    int ClusterCount;
    bool ClusterShadingFlag; // The caller's own.
    vec4 ClusterCenters[64]; // In world space.
};

layout(binding = 14) uniform sampler2DArray ClusterColors;

const float ClusterReferenceDistance = 7.0;

// At the reference distance, in ACEScg.
vec3 ClusterLux(int cluster) {
    return texelFetch(ClusterColors, ivec3(0, 0, cluster), 0).rgb;
}
