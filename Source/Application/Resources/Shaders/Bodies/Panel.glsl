#include "../Common/Bindings.glsl"

layout(std140, binding = VERTEX_CONSTANTS) uniform PanelConstants {
    mat4 ObjectToCells;
    float PixelLuminance; // Candela per square metre within a pixel.
};

// One cell.
layout(binding = 0) uniform sampler2D PanelMask;
