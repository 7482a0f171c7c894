#version 450 core
#include "../Common/Object.glsl"

layout(location = POSITION) in vec3 VertexPosition;
layout(location = NORMAL) in vec3 VertexNormal;

layout(location = 0) out vec3 ViewNormal;

void main() {
    ViewNormal = mat3(View) * (mat3(ObjectMatrix) * VertexNormal);
    gl_Position = ObjectToClip(VertexPosition);
}
