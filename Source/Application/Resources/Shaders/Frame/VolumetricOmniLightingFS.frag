#version 450 core
#include "VolumetricOmniLighting.glsl"
