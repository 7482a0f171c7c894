#version 450 core
#include "../Common/Object.glsl"

// The square from -1 to 1 as a strip of four vertices, through the object matrix. A beam's up is +y.

layout(location = 0) out vec2 Coordinate; // (0, 0) is the top left corner.

void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    Coordinate = vec2(corner.x, 1.0 - corner.y);
    gl_Position = ObjectToClip(vec3(corner * 2.0 - 1.0, 0.0));
}
