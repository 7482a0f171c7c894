/*
 * Builds shoes and the feet in them from tables of cuts. AddLast sweeps upright cuts from heel to
 * toe, and AddColumn stacks level cuts for ankles and heels. Both use one grid row for each cut,
 * so the surface passes through the table's values and repeated heights stay flat. Cuts of no
 * width close the ends. Parts are meant to overlap, which hides the joins.
 */
#include "Shapes.h"

#include <cmath>

namespace Tools {
namespace {

/// Adds a solid with a flat underside and a round back from upright cuts, heel first: z, bottom, top, half width, and
/// the x of the middle.
template <std::size_t Count>
void AddLast(Sculpture& sculpture, const float (&cuts)[Count][5]) {
    // Half a cut from the middle of the sole to the ridge: across, and up.
    constexpr float Outline[][2] = {{0, 0}, {0.8f, 0}, {1, 0.08f}, {1, 0.4f}, {0.82f, 0.75f}, {0.45f, 0.95f}, {0, 1}};
    // Twelve cells around give six for each half, which meet the seven outline rows exactly. At z
    // 0.024 in PlainShoe, the row {1, 0.4} gives x = 0.026 on one side and -0.026 on the other, at
    // a height of -0.073 + 0.4 * 0.046 = -0.0546.
    sculpture.AddSurface(12, Count - 1, [&](float around, float along) {
        const auto [z, bottom, top, halfWidth, middle] = Spline(cuts, along);
        // Walks from the middle of the sole up to the ridge at 0.5 and back down, so the seam lies
        // under the sole.
        const auto [across, up] = Spline(Outline, 1 - std::abs(2 * around - 1));
        return Vector3f{middle + (around < 0.5f ? across : -across) * halfWidth, std::lerp(bottom, top, up), z};
    });
}

/// Adds an upright solid from level cuts: height, z of the middle, half width and half length.
template <std::size_t Count>
void AddColumn(Sculpture& sculpture, const float (&cuts)[Count][4]) {
    // Starts at the side facing the toes. Columns are centred on x = 0 and can shift only along z.
    sculpture.AddSurface(12, Count - 1, [&](float around, float along) {
        const auto [height, middle, halfWidth, halfLength] = Spline(cuts, along);
        const float angle = (around < 1 ? around : 0) * 2 * Pi;
        return Vector3f{halfWidth * std::sin(angle), height, middle + halfLength * std::cos(angle)};
    });
}

} // namespace

Sculpture PlainShoe() {
    // The first and last cuts have no width but keep some height, so heel and toe close in an
    // upright edge. The growing last column turns the toe towards the other foot.
    constexpr float Cuts[][5] = {{-0.036f, -0.066f, -0.050f, 0, 0},          {-0.033f, -0.069f, -0.036f, 0.013f, 0},
                                 {-0.022f, -0.069f, -0.030f, 0.022f, 0},     {0.000f, -0.069f, -0.030f, 0.025f, 0},
                                 {0.024f, -0.073f, -0.027f, 0.026f, 0},      {0.050f, -0.077f, -0.042f, 0.029f, 0},
                                 {0.075f, -0.077f, -0.051f, 0.029f, 0.001f}, {0.098f, -0.076f, -0.055f, 0.023f, 0.003f},
                                 {0.113f, -0.074f, -0.059f, 0.013f, 0.004f}, {0.118f, -0.071f, -0.066f, 0, 0.005f}};
    Sculpture shoe;
    AddLast(shoe, Cuts);
    return shoe;
}

Sculpture PlainShoeFoot() {
    // Reaches down to -0.052, while the shoe's top is at -0.030 around z = 0, so the lower part of
    // the ankle is hidden inside.
    constexpr float Cuts[][4] = {{0.012f, 0, 0, 0},
                                 {0.006f, 0, 0.021f, 0.021f},
                                 {-0.009f, 0, 0.030f, 0.030f},
                                 {-0.024f, 0.001f, 0.026f, 0.030f},
                                 {-0.038f, 0.003f, 0.021f, 0.030f},
                                 {-0.052f, 0.003f, 0, 0}};
    Sculpture ankle;
    AddColumn(ankle, Cuts);
    return ankle;
}

Sculpture PlainShoeHeel() {
    // Starts at -0.064, inside the shoe whose underside is at -0.069 there, and ends at -0.077,
    // level with the front of the sole. The last two rows share a height, which makes the bottom
    // flat.
    constexpr float Cuts[][4] = {{-0.064f, -0.013f, 0, 0},
                                 {-0.066f, -0.013f, 0.022f, 0.023f},
                                 {-0.076f, -0.013f, 0.021f, 0.022f},
                                 {-0.077f, -0.013f, 0.019f, 0.020f},
                                 {-0.077f, -0.013f, 0, 0}};
    Sculpture heel;
    AddColumn(heel, Cuts);
    return heel;
}

Sculpture HighHeelShoe() {
    constexpr float Cuts[][5] = {{-0.031f, -0.050f, -0.038f, 0, 0},          {-0.027f, -0.056f, -0.030f, 0.012f, 0},
                                 {-0.014f, -0.059f, -0.034f, 0.018f, 0},     {0.006f, -0.068f, -0.048f, 0.018f, 0},
                                 {0.026f, -0.087f, -0.064f, 0.020f, 0},      {0.044f, -0.099f, -0.074f, 0.024f, 0},
                                 {0.062f, -0.100f, -0.080f, 0.023f, 0.001f}, {0.082f, -0.100f, -0.086f, 0.015f, 0.003f},
                                 {0.096f, -0.099f, -0.092f, 0.006f, 0.004f}, {0.100f, -0.098f, -0.096f, 0, 0.004f}};
    // Bridges the gap under the raised heel: it starts inside the shoe at -0.048 and ends at
    // -0.100, the lowest level of the sole. Change both tables together to keep the shoe level.
    constexpr float Spike[][4] = {{-0.048f, -0.016f, 0, 0},
                                  {-0.052f, -0.016f, 0.014f, 0.014f},
                                  {-0.063f, -0.018f, 0.009f, 0.009f},
                                  {-0.076f, -0.019f, 0.0045f, 0.0045f},
                                  {-0.100f, -0.019f, 0.0032f, 0.0032f},
                                  {-0.100f, -0.019f, 0, 0}};
    Sculpture shoe;
    AddLast(shoe, Cuts);
    AddColumn(shoe, Spike);
    return shoe;
}

Sculpture HighHeelFoot() {
    // The centres turn from straight down to forward, reaching z 0.056 at a height of -0.088.
    // AddLimb tilts the rings with that bend, which the level cuts of AddColumn cannot do.
    const Sculpture::Ring rings[] = {{{0, 0.000f, 0}, 0.025f, 0.025f},       {{0, -0.020f, -0.001f}, 0.020f, 0.022f},
                                     {{0, -0.040f, 0.002f}, 0.017f, 0.024f}, {{0, -0.060f, 0.021f}, 0.018f, 0.016f},
                                     {{0, -0.079f, 0.040f}, 0.020f, 0.012f}, {{0, -0.088f, 0.056f}, 0.018f, 0.008f}};
    Sculpture foot;
    foot.AddLimb(12, {1, 0, 0}, rings);
    return foot;
}

} // namespace Tools
