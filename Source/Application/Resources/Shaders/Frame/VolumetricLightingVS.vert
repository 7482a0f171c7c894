#version 450 core
// The haze of the beams, spheres and fill light is gathered along the ray of each pixel of the atmosphere target.
#include "../Common/ScreenTriangle.glsl"
