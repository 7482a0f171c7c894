/*
 * Models a hand as a palm, a thumb and four fingers, each a limb of its own that overlaps its
 * neighbours. RightHand does the building, and the two public functions give it joint bends, a
 * spread and a thumb pose. The left hand is built as a right one and then mirrored, so thumb rings
 * are given in right-hand coordinates for both.
 */
#include "Shapes.h"

#include <cmath>

namespace Tools {
namespace {

struct Finger {
    Vector3f Knuckle;
    float Length;
    float Radius;
    float Spread; ///< Sideways drift for each unit of length.
};

// Runs from the finger next to the thumb towards the back of the hand, so the spreads go from
// forward (positive z) to backward.
constexpr Finger Fingers[] = {{{0, -0.100f, 0.023f}, 0.078f, 0.0100f, 0.10f},
                              {{-0.001f, -0.103f, 0.003f}, 0.086f, 0.0102f, 0.02f},
                              {{0, -0.100f, -0.017f}, 0.080f, 0.0096f, -0.06f},
                              {{0.002f, -0.094f, -0.035f}, 0.063f, 0.0086f, -0.16f}};

/// A right hand. `bends` are the degrees by which each finger joint turns towards the palm.
Sculpture RightHand(const std::array<float, 3>& bends, float spread, std::span<const Sculpture::Ring> thumb) {
    const Sculpture::Ring palm[] = {{{0, 0.004f, -0.008f}, 0.025f, 0.020f},
                                    {{0, -0.022f, -0.008f}, 0.027f, 0.018f},
                                    {{0.001f, -0.050f, -0.005f}, 0.038f, 0.018f},
                                    {{0, -0.080f, -0.006f}, 0.042f, 0.015f},
                                    {{0, -0.098f, -0.006f}, 0.040f, 0.012f}};
    Sculpture hand;
    hand.AddLimb(12, {0, 0, 1}, palm);
    hand.AddLimb(6, {1, 0, 0.6f}, thumb);

    // The shares add up to 0.94 of the length; the rounded end that AddLimb puts beyond the last
    // ring forms the fingertip.
    constexpr float BoneShares[] = {0.46f, 0.30f, 0.18f};
    for (const Finger& finger : Fingers) {
        std::vector<Sculpture::Ring> joints{{finger.Knuckle, finger.Radius, finger.Radius * 1.15f}};
        float angle = 0;
        for (std::size_t bone = 0; bone < bends.size(); ++bone) {
            // Bends add up along the finger: 65, 90 and 60 degrees give bones at 65, 155 and 215
            // degrees, so the second rises again and the third turns back to the palm.
            angle += ToRadians(bends[bone]);
            const Vector3f direction{std::sin(angle), -std::cos(angle), finger.Spread * spread};
            const float radius = joints.back().HalfWidth * 0.92f;
            joints.push_back({joints.back().Center + direction * (finger.Length * BoneShares[bone]), radius, radius});
        }
        hand.AddLimb(6, {0, 0, 1}, joints);
    }
    return hand;
}

} // namespace

Sculpture OpenRightHand() {
    const Sculpture::Ring thumb[] = {{{0.004f, -0.040f, 0.008f}, 0.016f, 0.018f},
                                     {{0.010f, -0.066f, 0.037f}, 0.012f, 0.013f},
                                     {{0.016f, -0.092f, 0.051f}, 0.010f, 0.011f},
                                     {{0.019f, -0.112f, 0.056f}, 0.008f, 0.009f}};
    return RightHand({10, 18, 14}, 1, thumb);
}

// A spread of 0 keeps the curled fingers parallel.
Sculpture ClosedLeftHand() {
    const Sculpture::Ring thumb[] = {{{0.005f, -0.040f, 0.008f}, 0.016f, 0.018f},
                                     {{0.020f, -0.060f, 0.033f}, 0.012f, 0.013f},
                                     {{0.040f, -0.080f, 0.039f}, 0.010f, 0.011f},
                                     {{0.052f, -0.096f, 0.030f}, 0.008f, 0.009f}};
    Sculpture left;
    left.AddMirrored(RightHand({65, 90, 60}, 0, thumb));
    return left;
}

} // namespace Tools
