#version 450 core
#include "ApertureEmissive.glsl"
