#version 450 core
#include "PrimitiveFragment.glsl"

layout(binding = 0) uniform sampler2D Atlas;

layout(location = 0) out vec4 Result;

// Text that is drawn smaller than its font stays crisper a little above the exact mip level.
const float Sharpening = -0.6;

void main() {
    float coverage = texture(Atlas, Coordinate / vec2(textureSize(Atlas, 0)), Sharpening).r;

    // Blending in linear light makes dark letters look thin and bright ones fat.
    float brightness = max(Color.r, max(Color.g, Color.b));
    coverage += coverage * (1.0 - coverage) * mix(1.0, -0.4, brightness);

    Result = vec4(Color.rgb, HasStyle(StyleTextured) ? Color.a * coverage : Color.a);
    if (IsInvisible(Result.a))
        discard;
}
