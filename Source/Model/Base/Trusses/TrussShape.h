#pragma once

#include <array>
#include <cstdint>

namespace Model::Base {

/// The stored type codes. A triangular piece has its single chord at the bottom, unless its name says where the apex
/// is.
enum class TrussTypes : std::int32_t {
    None = 0,
    BarSection = 100,
    LadderSection = 200,
    TriangularSection = 300,
    Triangular2Way = 301,
    Triangular3Way = 302,
    Triangular4Way = 303,
    Triangular2WayDown = 304,
    Triangular3WayDown = 305,
    Triangular3WayBox = 306,
    Triangular3WayBoxDown = 307,
    Triangular4WayBox = 308,
    TriangularAngle = 309,
    FoldingSection = 350,
    Folding2Way = 351,
    Folding3Way = 352,
    Folding4Way = 353,
    RectangularSection = 400,
    Rectangular2Way = 401,
    Rectangular3Way = 402,
    Rectangular4Way = 403,
    Rectangular3WayBox = 404,
    Rectangular4WayBox = 405,
    Rectangular5WayBox = 406,
    Rectangular6WayBox = 407,
    RectangularAngle = 408,
    TowerSleeve = 501,
    ApexUp2WayDown = 502,
    ApexUp3WayDown = 503,
    ApexUp3WayBox = 504,
    ApexUp3WayBoxDown = 505,
    FlatLadder2Way = 506,
    UprightLadder2Way = 507,
    FlatLadder3Way = 508,
    UprightLadder3Way = 509,
    FlatLadder4Way = 510,
    UprightLadder4Way = 511,
    ApexInSection = 512,
    ApexOutSection = 513,
};

/// How the braces of one face run. Any other stored value means `Zigzag`.
enum class BracingPatterns : std::int32_t { Zigzag = 0, Rungs = 1, PairedZigzagWithRungs = 2, ZigzagWithRungs = 3 };

/// The arms of a corner block. North is -z, east +x and up +y.
enum class TrussArms { North, East, South, West, Down, Up };
inline constexpr std::size_t TrussArmCount = 6;

/// All that the geometry of a truss is made from, in metres and degrees. The members are those of `Truss`.
struct TrussShape {
    TrussTypes Type;
    BracingPatterns VerticalBracings;
    BracingPatterns TopBracings;
    BracingPatterns BottomBracings;
    float TubeDiameter;
    float BraceDiameter;
    float Width;
    float Height;
    float Length;
    float CircleAngle;
    float CentreLineDiameter;
    std::array<float, TrussArmCount> ArmLengths;

    float ArmLength(TrussArms arm) const { return ArmLengths[static_cast<std::size_t>(arm)]; }

    // From the middle of the section to the axis of an outer chord.
    float ChordSide() const { return Width / 2 - TubeDiameter / 2; }
    float ChordHeight() const { return Height / 2 - TubeDiameter / 2; }

    /// From the centre plane of a folding piece to each of its two top chords.
    float HingeSide() const { return 0.7f * TubeDiameter; }

    /// From the end of a piece to its end frame.
    float FrameSetBack() const { return BraceDiameter / 2 + TubeDiameter; }
};

} // namespace Model::Base
