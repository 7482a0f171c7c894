#include "PrimitiveStyle.glsl"

layout(location = 0) in vec2 Coordinate; // A line has the pixels from its start in x.
layout(location = 1) flat in vec4 Color;
layout(location = 2) flat in uvec2 IdAndStyle;

bool HasStyle(uint style) {
    return (IdAndStyle.y & style) != 0u;
}

// What cannot be seen must not hide anything through its depth either.
bool IsInvisible(float alpha) {
    const float DashPeriod = 8.0;
    return alpha < 0.5 / 255.0 || (HasStyle(StyleDashes) && fract(Coordinate.x / DashPeriod) >= 0.5);
}
