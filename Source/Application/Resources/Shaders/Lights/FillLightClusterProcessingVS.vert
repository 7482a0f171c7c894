#version 450 core

// Each instance covers the target, and stands for one beam of the cluster.

struct Contribution {
    vec3 Lux;
    int Layer;
};

layout(std430, binding = 0) readonly buffer ClusterBeams { Contribution Contributions[]; };

layout(location = 0) flat out vec3 Lux;
layout(location = 1) flat out int Layer;

void main() {
    Lux = Contributions[gl_InstanceID].Lux;
    Layer = Contributions[gl_InstanceID].Layer;
    gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0, 0.0, 1.0);
}
