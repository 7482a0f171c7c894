#version 450 core
#include "../Common/Object.glsl"
#include "../Common/Srgb.glsl"
#include "../Common/WideLine.glsl"
#include "PrimitiveStyle.glsl"

layout(location = POSITION) in vec3 VertexPosition;
layout(location = SECOND_POINT) in vec3 VertexOtherEnd;
layout(location = TEXTURE_COORDINATE) in vec2 VertexCoordinate;
layout(location = COLOR) in vec4 VertexColor;
layout(location = IDENTIFIER) in uvec2 VertexIdAndStyle;

layout(location = 0) out vec2 Coordinate;
layout(location = 1) flat out vec4 Color;
layout(location = 2) flat out uvec2 IdAndStyle;

void main() {
    uint style = VertexIdAndStyle.y;
    Coordinate = VertexCoordinate;
    Color = vec4(SrgbToLinear(VertexColor.rgb), VertexColor.a);
    IdAndStyle = VertexIdAndStyle;

    vec4 position = ObjectToClip(VertexPosition);
    if ((style & StyleLine) != 0u) {
        float side = (style & StyleFarSide) != 0u ? -1.0 : 1.0;
        float along;
        position = WidenLine(position, ObjectToClip(VertexOtherEnd), (style & StyleEnd) != 0u, side, VertexCoordinate.x,
                             along);
        Coordinate = vec2(along, 0.0);
    }
    gl_Position = position;
}
