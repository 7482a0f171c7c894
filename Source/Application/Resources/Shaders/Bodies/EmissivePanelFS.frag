#version 450 core
#include "Panel.glsl"
#include "SurfaceFragment.glsl"

layout(location = 4) in vec2 Cell;
layout(location = 0) out vec4 Result;

void main() {
    // Alpha is not encoded, so its mip levels are true means on every driver.
    Result = Glow(MaterialColorAt(PictureCoordinate) * texture(PanelMask, Cell).a * PixelLuminance);
}
