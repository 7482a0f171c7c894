// Light in the half-float targets, in candela per square metre and ACEScg.

const float GreatestLuminance = 60000.0;

// What is safe to write, or to work with after reading: a sum can overflow, and a faulty light can give NaN.
vec3 Bounded(vec3 light) {
    return clamp(mix(light, vec3(0.0), isnan(light)), 0.0, GreatestLuminance);
}

float LuminanceOf(vec3 light) {
    return dot(light, vec3(0.2722, 0.6741, 0.0537));
}
