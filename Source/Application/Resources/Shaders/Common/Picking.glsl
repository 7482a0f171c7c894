// For fragment shaders.
#include "Bindings.glsl"

// What CommandRecorder::SetObjectId or SetObjectIdTexel was given.
layout(std140, binding = FRAGMENT_CONSTANTS) uniform PickingConstants {
    uint ObjectId;
    uint IdTextureWidth;
};

layout(r32ui, binding = 0) uniform writeonly uimage2D IdTexture;

// Sets the texel (id % width, id / width) to 1.
void MarkObject(uint id) {
    uint width = max(IdTextureWidth, 1u);
    imageStore(IdTexture, ivec2(id % width, id / width), uvec4(1u));
}
