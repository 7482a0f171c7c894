#version 450 core
// The same behind glass, which dims the light that reaches it.
#define TRANSP 1
#include "VolumetricBeamLighting.glsl"
