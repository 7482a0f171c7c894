#version 450 core
#include "../Common/Object.glsl"

// A lens, as a strip of four vertices.

layout(location = 0) out vec2 Coordinate;
layout(location = 1) out vec3 ToEye;

void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    vec3 position = vec3(corner * 2.0 - 1.0, 0.0);
    Coordinate = vec2(corner.x, 1.0 - corner.y);
    ToEye = IsOrthographic() ? InverseView[2].xyz : EyePosition() - (ObjectMatrix * vec4(position, 1.0)).xyz;
    gl_Position = ObjectToClip(position);
}
