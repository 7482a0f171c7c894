// Filters that do not reach across the edges of objects. Depths are in metres in front of the eye.

// Never quite 0, so that a pixel without a like neighbour takes the least unlike one.
float DepthLikeness(float depth, float other) {
    float difference = (depth - other) / (0.06 * min(depth, other) + 0.05);
    difference = min(difference * difference, 1e6);
    return 1.0 / (1.0 + difference * difference);
}

// Upsamples a small picture whose texels lie at `depths` for a pixel at `depth`.
vec4 Upsampled(sampler2D picture, sampler2D depths, vec2 coordinate, float depth) {
    ivec2 size = textureSize(picture, 0);
    vec2 place = coordinate * vec2(size) - 0.5;
    vec2 fraction = fract(place);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int corner = 0; corner < 4; ++corner) {
        ivec2 offset = ivec2(corner & 1, corner >> 1);
        ivec2 texel = clamp(ivec2(floor(place)) + offset, ivec2(0), size - 1);
        vec2 share = mix(1.0 - fraction, fraction, vec2(offset));
        float weight = (share.x * share.y + 1e-4) * DepthLikeness(depth, texelFetch(depths, texel, 0).r);
        sum += weight * texelFetch(picture, texel, 0);
        total += weight;
    }
    return sum / total;
}
