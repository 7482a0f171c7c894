#include "../Lights/FillClusters.glsl"

// The flag of the clusters says whether the camera wants fill light at all.
int FillClusterCount() {
    return ClusterShadingFlag ? ClusterCount : 0;
}

// The lux of a cluster, which is a wide and soft source: close by it has only twice its figure. `lux` is its figure at
// the reference distance.
vec3 FillIlluminance(vec3 lux, vec3 toCluster) {
    const float reference = ClusterReferenceDistance * ClusterReferenceDistance;
    return lux * 2.0 * reference / (reference + dot(toCluster, toCluster));
}

vec3 FillIlluminance(int cluster, vec3 toCluster) {
    return FillIlluminance(ClusterLux(cluster), toCluster);
}
