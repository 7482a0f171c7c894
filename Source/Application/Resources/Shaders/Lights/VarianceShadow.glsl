// The share of the light that reaches a point at `range` metres from it, by Chebyshev's bound. `moments` are the means
// of the distance and of its square in the shadow map.
float VarianceShadow(vec2 moments, float range) {
    // The least deviation keeps a surface from shading itself. Cutting off the bound's tail darkens the places where
    // light would leak between two casters.
    float leastDeviation = 0.004 * range + 0.004;
    const float leak = 0.2;

    float variance = max(moments.y - moments.x * moments.x, leastDeviation * leastDeviation);
    float behind = max(range - moments.x - leastDeviation, 0.0);
    return clamp((variance / (variance + behind * behind) - leak) / (1.0 - leak), 0.0, 1.0);
}
