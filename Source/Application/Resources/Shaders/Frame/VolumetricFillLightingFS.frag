#version 450 core
#include "VolumetricFillLighting.glsl"
