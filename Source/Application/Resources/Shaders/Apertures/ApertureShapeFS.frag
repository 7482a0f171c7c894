#version 450 core
#include "Aperture.glsl"

// One opening with its iris and blades.

const int Rectangle = 0;
const int Disc = 1;
const int RingSector = 2;
const int CellRow = 3;

layout(std140, binding = FRAGMENT_CONSTANTS) uniform ShapeConstants {
    vec3 Color;
    int Shape;
    vec4 BladeInsertions; // Top, left, bottom, right. 1 reaches the centre.
    vec4 BladeAngles;
    vec4 Dimensions; // Ring: inner over outer diameter, start and end angle. Row: cells, and their lit share.
    float BladeRotation;
    float Iris;
    float Softness;
};

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

// `inside` is a distance from an edge. The ramp is one texel wide, so it keeps the area.
float Edge(float inside) {
    float texel = max(length(vec2(dFdx(inside), dFdy(inside))), 1e-6);
    return clamp(inside / texel + 0.5, 0.0, 1.0);
}

float SoftEdge(float inside) {
    return Edge(inside) * (Softness > 0.0 ? smoothstep(-Softness, Softness, inside) : 1.0);
}

float Ring(vec2 point) {
    float radius = length(point);
    float span = Dimensions.z - Dimensions.y;
    vec2 turned = Turned(point, -Dimensions.y - span / 2.0);
    float sector = Edge(radius * (span / 2.0 - abs(atan(turned.y, turned.x + 1e-9))));
    return Edge(1.0 - radius) * Edge(radius - Dimensions.x) * (span < 6.283 ? sector : 1.0);
}

float Blades(vec2 point) {
    float open = 1.0;
    for (int blade = 0; blade < 4; ++blade) {
        vec2 local = Turned(point, radians(90.0 * float(blade) - 180.0) - BladeRotation);
        float edge = Edge(-Turned(local - vec2(0.0, 1.0 - BladeInsertions[blade]), -BladeAngles[blade]).y);
        open *= BladeInsertions[blade] > 0.0 || BladeAngles[blade] != 0.0 ? edge : 1.0;
    }
    return open;
}

void main() {
    vec2 point = FromCenter(Coordinate);
    float size = 1.0 - Iris;
    float open = size > 0.0 ? Blades(point) : 0.0;
    if (Shape == RingSector)
        open = Ring(point);
    else if (Shape == Disc)
        open *= SoftEdge(size - length(point));
    else if (Iris > 0.0 || Softness > 0.0)
        open *= SoftEdge(size - abs(point.x)) * SoftEdge(size - abs(point.y));
    if (Shape == CellRow && Dimensions.x > 0.0 && Dimensions.y > 0.0 && Dimensions.y < 1.0)
        open *= Edge(Dimensions.y - abs(fract(Coordinate.x * Dimensions.x) * 2.0 - 1.0));
    Result = vec4(Color * open, 1.0);
}
