#include "../Lights/BeamSet.glsl"

// The light of a beam at a point, before shadows. Surfaces and haze share it.

// What all points of a beam have in common, read from its record once.
struct BeamOptics {
    uint Index;
    mat4 TextureMatrix;
    vec3 Apex;
    float Slope; // The tangent of half the cone angle.
    float LensDepth; // From the apex, along the axis.
    float Layer;
    float IntensityLayer;
    int ApertureCount;
    float Resolution;
};

BeamOptics OpticsOf(uint beam) {
    return BeamOptics(beam, Beams[beam].TextureMatrix, Beams[beam].Apex, tan(0.5 * Beams[beam].ConeAngle),
                      distance(Beams[beam].LensCenter, Beams[beam].Apex), float(Beams[beam].Layer),
                      float(Beams[beam].IntensityLayer), Beams[beam].ApertureCount,
                      float(textureSize(BeamImages, 0).x));
}

// The place in the images, and in z the depth from the apex.
vec3 PlaceInBeam(BeamOptics optics, vec3 point) {
    vec4 projected = optics.TextureMatrix * vec4(point, 1.0);
    return vec3(projected.xy / projected.w, projected.w);
}

// False for NaN too.
bool IsInBeam(BeamOptics optics, vec3 place) {
    return place.z >= optics.LensDepth && all(lessThanEqual(abs(place.xy - 0.5), vec2(0.5)));
}

// The metres that a texel of the image covers.
float TexelSizeAt(BeamOptics optics, vec3 place) {
    return 2.0 * optics.Slope * place.z / optics.Resolution;
}

float ShareOfPeak(BeamOptics optics, vec2 coordinate) {
    float root = textureLod(BeamIntensities, vec3(coordinate, max(optics.IntensityLayer, 0.0)), 0.0).r;
    return optics.IntensityLayer < 0.0 ? 1.0 : root * root;
}

vec3 ImageAt(BeamOptics optics, vec2 coordinate, float level) {
    return textureLod(BeamImages, vec3(coordinate, optics.Layer), level).rgb;
}

// The lux for each candela of a beam whose apertures each throw a cone of their own. It asks every `stride`th of them,
// from `first` on, which must be below the count. A beam with one aperture has the whole image as its cone.
vec3 LightOfApertures(BeamOptics optics, vec3 place, float level, int first, int stride) {
    // Lengths are in widths of the lens.
    float width = place.z / optics.LensDepth;
    vec2 across = (place.xy - 0.5) * width + 0.5;
    vec3 sum = vec3(0.0);
    // A software renderer runs a loop's body once more after its last pixel has left, unless the test comes last.
    int index = first;
    do {
        vec4 aperture = optics.ApertureCount > 1 ? ApertureOf(optics.Index, index) : vec4(0.5, 0.5, 1.0, 1.0);
        vec2 cone = max(aperture.zw + width - 1.0, 1e-3);
        vec2 inCone = (across - aperture.xy) / cone;
        if (max(abs(inCone.x), abs(inCone.y)) < 0.5) {
            float slant = 1.0 + 4.0 * optics.Slope * optics.Slope * dot(inCone, inCone);
            sum += ImageAt(optics, aperture.xy + inCone * aperture.zw, level) * ShareOfPeak(optics, inCone + 0.5) /
                   (cone.x * cone.y * slant);
        }
        index += stride;
    } while (index < optics.ApertureCount);
    return sum * float(stride) / (float(optics.ApertureCount) * optics.LensDepth * optics.LensDepth);
}
