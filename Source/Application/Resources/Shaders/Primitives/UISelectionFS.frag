#version 450 core
// Variants: - | MULTI_SELECTION
#include "../Common/Picking.glsl"
#include "PrimitiveFragment.glsl"

layout(location = 0) out uint Result;

void main() {
    Result = IdAndStyle.x;
#ifdef MULTI_SELECTION
    MarkObject(IdAndStyle.x);
#endif
}
