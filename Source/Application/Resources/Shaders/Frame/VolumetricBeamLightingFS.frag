#version 450 core
#include "VolumetricBeamLighting.glsl"
