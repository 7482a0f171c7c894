/*
 * Shapes a head and the pieces worn on it from one table of level skull cuts. SkullPoint turns a
 * bearing and a level into a point on or off the skin, and FacePoint does the same for a height,
 * which SkullLevel first converts. Features, hair and beard are surfaces laid over that skin with
 * a small lift, and their borders are mostly sunk just below it so that no gap shows. Paired
 * features are made on the figure's left and mirrored.
 */
#include "Shapes.h"

#include <cmath>

namespace Tools {
namespace {

constexpr float Crown = 0.244f;

/// Level cuts from chin to crown: height, half width, front, back, and how much the face narrows towards the front.
constexpr float SkullCuts[][5] = {{0.000f, 0.000f, 0.050f, 0.050f, 0.3f},   {0.005f, 0.030f, 0.077f, 0.000f, 0.3f},
                                  {0.022f, 0.053f, 0.087f, -0.060f, 0.3f},  {0.045f, 0.066f, 0.087f, -0.078f, 0.22f},
                                  {0.072f, 0.071f, 0.090f, -0.084f, 0.12f}, {0.100f, 0.076f, 0.090f, -0.095f, 0.02f},
                                  {0.128f, 0.077f, 0.086f, -0.104f, 0.0f},  {0.155f, 0.078f, 0.091f, -0.108f, 0.0f},
                                  {0.185f, 0.075f, 0.085f, -0.104f, 0.02f}, {0.211f, 0.064f, 0.070f, -0.090f, 0.03f},
                                  {0.231f, 0.044f, 0.044f, -0.064f, 0.03f}, {0.241f, 0.021f, 0.015f, -0.036f, 0.0f},
                                  {Crown, 0.000f, -0.010f, -0.010f, 0.0f}};

/// Where a height lies among the cuts, from 0 to 1.
float SkullLevel(float height) {
    float low = 0;
    float high = 1;
    for (int step = 0; step < 24; ++step) {
        const float middle = (low + high) / 2;
        (Spline(SkullCuts, middle)[0] < height ? low : high) = middle;
    }
    return high;
}

/// A point `lift` above the skin. The bearing is in degrees from the nose, positive towards the figure's left.
Vector3f SkullPoint(float bearing, float level, float lift = 0) {
    const auto [height, halfWidth, front, back, taper] = Spline(SkullCuts, level);
    // Bearings of -180 and 180 are the same place, and mapping one to the other makes both sides
    // of the seam compute an identical point.
    const float angle = ToRadians(bearing <= -180 ? 180 : bearing);
    // The taper acts on the front half alone, where the cosine is positive. With a taper of 0.3, a
    // point at 45 degrees keeps about 0.79 of its sideways distance.
    const Vector3f skin{halfWidth * std::sin(angle) * (1 - taper * std::max(std::cos(angle), 0.0f)), height,
                        (front + back) / 2 + (front - back) / 2 * std::cos(angle)};
    // Lift points away from an upright line inside the head. Between heights 0.06 and 0.16 it is
    // level; beyond them it tilts down or up, which keeps chin and crown rounded. A negative lift
    // goes under the skin.
    const Vector3f middle{0, std::clamp(height, 0.06f, 0.16f), -0.005f};
    return skin + (skin - middle).Normalized() * lift;
}

Vector3f FacePoint(float bearing, float height, float lift = 0) {
    return SkullPoint(bearing, SkullLevel(height), lift);
}

/// An oval swelling on the skin, which may be bent up or down at its ends.
struct Swelling {
    float Bearing;
    float Height;
    float HalfSpan; ///< Degrees.
    float HalfHeight;
    float Lift;
    float Bend = 0;
};

void AddSwelling(Sculpture& sculpture, const Swelling& shape) {
    // The grid is polar: `around` circles the oval and `outward` runs from its centre to its rim.
    // The three steps outward have radii of 0.5, 0.87 and 1, with 0.87, 0.5 and 0 of the lift,
    // which gives a dome.
    sculpture.AddSurface(12, 3, [&](float around, float outward) {
        const float angle = (around < 1 ? around : 0) * 2 * Pi;
        const float radius = std::sin(outward * Pi / 2);
        const float across = radius * std::cos(angle);
        // Takes up to 35% off the height towards the ends, so that the oval narrows there.
        const float up = radius * std::sin(angle) * (1 - 0.35f * across * across);
        // The constant 0.0003 sinks the rim under the skin.
        return FacePoint(shape.Bearing + across * shape.HalfSpan,
                         shape.Height + up * shape.HalfHeight + across * across * shape.Bend,
                         shape.Lift * std::cos(outward * Pi / 2) - 0.0003f);
    });
}

Sculpture BothSides(Sculpture half) {
    // Passing the sculpture to itself works because AddMirrored copies the source triangles before
    // it appends.
    half.AddMirrored(half);
    return half;
}

/// The brows and irises, which take the hair's colour.
Sculpture BrowsAndIrises() {
    Sculpture left;
    AddSwelling(
        left, {.Bearing = 25, .Height = 0.149f, .HalfSpan = 15, .HalfHeight = 0.004f, .Lift = 0.003f, .Bend = -0.004f});
    // Shares its centre with the swelling in Eyes() but has more lift, 0.0048 against 0.003, so
    // the iris stands out in front of the eye.
    AddSwelling(left, {.Bearing = 24, .Height = 0.129f, .HalfSpan = 4.6f, .HalfHeight = 0.006f, .Lift = 0.0048f});
    return BothSides(left);
}

// Puts the seam of a full turn at the back of the head: 0 and 1 give -180 and 180, and 0.5 gives
// the nose.
float BearingOf(float around) {
    return around * 360 - 180;
}

/// Hair from the crown to a hairline, whose heights are given from the forehead round to the nape.
template <std::size_t Count>
void AddScalp(Sculpture& sculpture, const float (&hairline)[Count][1], float thickness) {
    sculpture.AddSurface(32, 8, [&](float around, float up) {
        const float bearing = BearingOf(around);
        // The absolute bearing makes both sides alike, so the table covers half a turn.
        const float edge = SkullLevel(Spline(hairline, std::abs(bearing) / 180)[0]);
        // The power crowds the rows near the hairline: the first of the 8 steps covers about 5% of
        // the way to the crown.
        const float level = std::lerp(edge, 1.0f, std::pow(up, 1.4f));
        // The hairline itself dips under the skin, while the hair above it thickens to its full
        // depth at the crown.
        const float fullness = up > 0 ? 0.55f + 0.45f * level : -0.1f;
        return SkullPoint(bearing, level, thickness * fullness);
    });
}

} // namespace

Sculpture Head() {
    Sculpture head;
    // Level 0 and level 1 are cuts of no width, so the grid closes to a point at chin and crown.
    head.AddSurface(24, 16, [](float around, float up) { return SkullPoint(BearingOf(around), up); });

    const Sculpture::Ring nose[] = {{{0, 0.136f, 0.082f}, 0.007f, 0.006f},
                                    {{0, 0.112f, 0.090f}, 0.009f, 0.011f},
                                    {{0, 0.094f, 0.094f}, 0.014f, 0.016f},
                                    {{0, 0.090f, 0.094f}, 0.017f, 0.012f}};
    // A separate limb is shaded by itself, so a crease stays where the nose meets the face.
    head.AddLimb(8, {1, 0, 0}, nose);

    const Sculpture::Ring outline[] = {{{0.080f, 0.136f, -0.016f}, 0.006f, 0.012f},
                                       {{0.080f, 0.122f, -0.015f}, 0.007f, 0.016f},
                                       {{0.076f, 0.096f, -0.007f}, 0.005f, 0.008f}};
    Sculpture ear;
    ear.AddLimb(8, {1, 0, 0.35f}, outline);
    head.Add(BothSides(ear));
    return head;
}

Sculpture Eyes() {
    Sculpture left;
    AddSwelling(left, {.Bearing = 24, .Height = 0.129f, .HalfSpan = 11, .HalfHeight = 0.0068f, .Lift = 0.003f});
    return BothSides(left);
}

Sculpture Lips() {
    Sculpture lips;
    // The bends bring the corners of the mouth together: the upper lip ends at 0.061 - 0.002 =
    // 0.059 and the lower at 0.053 + 0.005 = 0.058.
    AddSwelling(
        lips, {.Bearing = 0, .Height = 0.061f, .HalfSpan = 25, .HalfHeight = 0.0045f, .Lift = 0.005f, .Bend = -0.002f});
    AddSwelling(
        lips, {.Bearing = 0, .Height = 0.053f, .HalfSpan = 24, .HalfHeight = 0.0055f, .Lift = 0.006f, .Bend = 0.005f});
    return lips;
}

Sculpture ShortHair() {
    // Eleven rows put one every 18 degrees. The rise to 0.148 at 90 degrees clears the ear, whose
    // top ring is at 0.136.
    constexpr float Hairline[][1] = {{0.192f}, {0.192f}, {0.190f}, {0.160f}, {0.128f}, {0.148f},
                                     {0.120f}, {0.085f}, {0.070f}, {0.065f}, {0.065f}};
    Sculpture hair = BrowsAndIrises();
    AddScalp(hair, Hairline, 0.014f);
    return hair;
}

Sculpture LongHair() {
    constexpr float Hairline[][1] = {{0.200f}, {0.188f}, {0.168f}, {0.135f}, {0.120f}, {0.120f},
                                     {0.120f}, {0.120f}, {0.120f}, {0.120f}, {0.120f}};
    Sculpture hair = BrowsAndIrises();
    AddScalp(hair, Hairline, 0.015f);

    // The fall hangs from the widest part of the skull: height, and lift off the skin there. It folds back inside.
    static constexpr float Fall[][2] = {{0.175f, 0.006f},  {0.150f, 0.013f},  {0.100f, 0.016f},  {0.040f, 0.015f},
                                        {-0.010f, 0.018f}, {-0.030f, 0.008f}, {0.000f, -0.012f}, {0.100f, -0.014f}};
    // Seven cells down meet the eight rows of the table exactly. The table is static because the
    // lambda captures nothing.
    hair.AddSurface(24, 7, [](float around, float down) {
        const auto [height, lift] = Spline(Fall, down);
        const float fromNape = std::abs(2 * around - 1);
        // Stays near 0 until close to the front edges, then pulls both layers to the same lift,
        // which closes the fall at its sides.
        const float rim = std::pow(fromNape, 16.0f);
        // With 24 cells the cosine is 1 and -1 at alternate columns, which makes ridges; another
        // cell count would lose them. They fade in from the top.
        const float strands = 0.002f * std::cos(around * 24 * Pi) * std::min(3 * down, 1.0f);
        // Bearings from 60 to 300 pass round the back at 180. The outline is taken at one height,
        // so the hair hangs straight instead of following the neck.
        Vector3f point = FacePoint(std::lerp(60.0f, 300.0f, around), 0.155f, std::lerp(lift + strands, -0.004f, rim));
        // Shortens the fall towards the front: the hem at -0.030 rises to about 0.001 at the
        // edges.
        point.y = height + 0.15f * fromNape * fromNape * (0.175f - height);
        return point;
    });
    return hair;
}

Sculpture Moustache() {
    Sculpture moustache;
    // The ends drop to 0.072 - 0.014 = 0.058 and reach wider than the lips, so they hang beside
    // the mouth.
    AddSwelling(
        moustache,
        {.Bearing = 0, .Height = 0.072f, .HalfSpan = 32, .HalfHeight = 0.0075f, .Lift = 0.009f, .Bend = -0.014f});
    return moustache;
}

Sculpture Beard() {
    // The upper and lower edge, from the chin round to the ear.
    static constexpr float Edges[][2] = {{0.043f, 0.000f}, {0.045f, 0.000f}, {0.062f, 0.000f},
                                         {0.076f, 0.004f}, {0.095f, 0.018f}, {0.130f, 0.075f}};
    Sculpture beard;
    // Near the chin the lower edge lies on the skull's lowest point, where AddSurface drops the
    // collapsed triangles.
    beard.AddSurface(20, 6, [](float around, float up) {
        const float fromChin = std::abs(2 * around - 1);
        const auto [top, bottom] = Spline(Edges, fromChin);
        // The exact comparisons hold because the first and last grid lines come out as exactly 0
        // and 1. The whole border goes under the skin.
        const bool onEdge = up == 0 || up == 1 || fromChin == 1;
        const float level = std::lerp(SkullLevel(bottom), SkullLevel(top), up);
        return SkullPoint(std::lerp(-85.0f, 85.0f, around), level,
                          onEdge ? -0.001f : std::lerp(0.016f, 0.006f, std::max(fromChin, up)));
    });
    return beard;
}

} // namespace Tools
