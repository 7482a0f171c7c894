#version 450 core
#include "../Common/Picking.glsl"

layout(location = 0) out uint Result;

void main() {
    Result = ObjectId;
}
