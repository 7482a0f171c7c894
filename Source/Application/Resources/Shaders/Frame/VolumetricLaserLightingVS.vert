#version 450 core
#include "../Common/Object.glsl"

layout(location = POSITION) in vec3 VertexPosition;
layout(location = COLOR) in vec4 VertexColor;

layout(location = 0) out vec3 WorldPosition;
layout(location = 1) flat out vec3 Color;

void main() {
    WorldPosition = (ObjectMatrix * vec4(VertexPosition, 1.0)).xyz;
    Color = VertexColor.rgb;
    gl_Position = ObjectToClip(VertexPosition);
}
