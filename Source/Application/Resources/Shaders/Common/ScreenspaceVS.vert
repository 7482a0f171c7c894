#version 450 core
#include "ScreenTriangle.glsl"
