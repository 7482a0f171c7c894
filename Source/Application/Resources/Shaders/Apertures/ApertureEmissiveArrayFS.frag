#version 450 core
#define IMAGE_ARRAY
#include "ApertureEmissive.glsl"
