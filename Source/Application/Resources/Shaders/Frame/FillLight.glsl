#include "../Lights/FillClusters.glsl"

// The flag of the clusters says whether the camera wants fill light at all.
int FillClusterCount() {
    return ClusterShadingFlag ? ClusterCount : 0;
}

// The lux of a cluster, which is a wide and soft source: close by it has only twice its figure.
vec3 FillIlluminance(int cluster, vec3 toCluster) {
    const float reference = ClusterReferenceDistance * ClusterReferenceDistance;
    return ClusterLux(cluster) * 2.0 * reference / (reference + dot(toCluster, toCluster));
}
