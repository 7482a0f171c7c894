#version 450 core
#include "../Common/Object.glsl"
#include "../Common/WideLine.glsl"

layout(std140, binding = VERTEX_CONSTANTS) uniform LineConstants {
    float LineWidth; // Pixels.
};

layout(location = POSITION) in vec3 VertexPosition;
layout(location = SECOND_POINT) in vec3 VertexOtherEnd;

void main() {
    // Of a line's six vertices, 1 to 3 lie at its end, and 2 to 4 on its far side.
    int corner = gl_VertexID % 6;
    bool isEnd = corner >= 1 && corner <= 3;
    float side = corner >= 2 && corner <= 4 ? -1.0 : 1.0;
    float along;
    gl_Position = WidenLine(ObjectToClip(VertexPosition), ObjectToClip(VertexOtherEnd), isEnd, side, LineWidth, along);
}
