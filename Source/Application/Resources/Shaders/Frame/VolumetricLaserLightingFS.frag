#version 450 core
#include "VolumetricLaserLighting.glsl"
