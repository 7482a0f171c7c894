#include "../Common/Bindings.glsl"

// The few sources that stand for the light that the scene throws back, as
// UI::Gx::FillLightingRenderer::SetClusterConstants provides them.

layout(std140, binding = LIGHTS_CONSTANTS) uniform ClusterConstants {
    int ClusterCount;
    bool ClusterShadingFlag; // The caller's own.
    vec4 ClusterCenters[64]; // In world space.
};

// What the device has gathered for each cluster. A constant costs a software renderer less than a texel.
layout(std140, binding = FILL_COLOR_CONSTANTS) uniform ClusterColorConstants {
    vec4 ClusterColors[64];
};

const float ClusterReferenceDistance = 7.0;

// At the reference distance, in ACEScg.
vec3 ClusterLux(int cluster) {
    return ClusterColors[cluster].rgb;
}
