#include "../Common/Bindings.glsl"

// From the centre of a quad, from -1 to 1. y runs down, so that a positive angle turns clockwise.
vec2 FromCenter(vec2 coordinate) {
    return coordinate * 2.0 - 1.0;
}

vec2 ToCoordinate(vec2 point) {
    return point * 0.5 + 0.5;
}

vec2 Turned(vec2 point, float angle) {
    return mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * point;
}

// A picture's linear sRGB as a factor on light in ACEScg. White stays (1, 1, 1).
vec3 AsTransmission(vec3 color) {
    return mat3(0.6170, 0.0698, 0.0205, 0.3341, 0.9170, 0.1078, 0.0489, 0.0132, 0.8717) * color;
}
