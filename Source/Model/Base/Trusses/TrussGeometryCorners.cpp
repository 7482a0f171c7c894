/*
 * Builds corner blocks from the compact text of a `TrussCornerPlan`. Its lists are cut at commas
 * into entries, an entry at spaces into points and marks, and a point at the slash into two
 * numbers that `GetCornerPoint` turns into coordinates for the given shape. Each `Take` function
 * shortens the view it is given, so the calls have to run in the order of the text.
 */
#include "Model/Base/Trusses/TrussCornerPlan.h"
#include "Model/Base/Trusses/TrussGeometry.h"

#include <cassert>
#include <charconv>

namespace Model::Base::TrussGeometry {
namespace {

/// Across the four sides, the top and the bottom of every rectangular block.
constexpr std::string_view BlockDiagonals = "3/2 3/0, 3/5 3/7, 3/0 3/5, 3/2 3/7, 3/4 3/3, 3/6 3/1";

/// In the order of `TrussArms`.
constexpr Vector3f ArmDirections[] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};

/// `kind` picks a spot in the plan view of one quadrant. `place` is four times the level plus the quadrant, which
/// counts north-east, north-west, south-west, south-east.
Vector3f GetCornerPoint(const TrussShape& shape, int kind, int place) {
    // For example, 3/6 is spot 3, level 1 and quadrant 2: both offsets are `ChordSide`, the height
    // is that of the bottom chords, and the point lies to the south-west at -x and +z.
    const int quadrant = place % 4;
    const bool isWest = quadrant == 1 || quadrant == 2;
    const bool isSouth = quadrant >= 2;

    const float xEnd = shape.ArmLength(isWest ? TrussArms::West : TrussArms::East);
    const float zEnd = shape.ArmLength(isSouth ? TrussArms::South : TrussArms::North);
    const float xFrame = xEnd - shape.FrameSetBack();
    const float zFrame = zEnd - shape.FrameSetBack();
    const float side = shape.ChordSide();
    // With width 0.29, height 0.24 and tubes of 0.05, `side` is 0.12 and `inset` 0.07. Equal width
    // and height make the two the same.
    const float inset = side - (shape.Width - shape.Height);
    const float hinge = shape.HingeSide();
    // clang-format off
    const std::pair<float, float> spots[] = {
        /*  0 */ {0, zEnd},       {side, zEnd},    {0, side},       {side, side},   {0, 0},
        /*  5 */ {side, 0},       {xEnd, side},    {xEnd, 0},       {0, zFrame},    {side, zFrame},
        /* 10 */ {xFrame, side},  {xFrame, 0},     {0, inset},      {side, inset},  {inset, 0},
        /* 15 */ {hinge, zEnd},   {hinge, zFrame}, {hinge, side},   {hinge, hinge}, {side, hinge},
        /* 20 */ {xFrame, hinge}, {xEnd, hinge}};
    // clang-format on

    const float down = shape.ArmLength(TrussArms::Down);
    // By level: top chords, bottom chords, end of the down arm, its end frame, end of the up arm,
    // middle. With six levels, `place` must stay within 0 to 23.
    const float levels[] = {shape.ChordHeight(),         -shape.ChordHeight(),           -down,
                            shape.FrameSetBack() - down, shape.ArmLength(TrussArms::Up), 0};

    const auto [x, z] = spots[kind];
    return {isWest ? -x : x, levels[place / 4], isSouth ? z : -z};
}

/// Cuts off and returns what comes before the first `separator`, or all.
std::string_view TakeUpTo(std::string_view& text, std::string_view separator) {
    // Without a separator `find` gives `npos`, and `substr` then takes the whole text.
    const std::string_view taken = text.substr(0, text.find(separator));
    // The minimum matters for the last item, which has no separator behind it to remove.
    text.remove_prefix(std::min(text.size(), taken.size() + separator.size()));
    return taken;
}

// `std::from_chars` accepts a minus sign but no plus sign, so a leading plus is skipped by moving
// the start one character on.
int ToNumber(std::string_view text) {
    int number = 0;
    [[maybe_unused]] const auto result =
        std::from_chars(text.data() + text.starts_with('+'), text.data() + text.size(), number);
    assert(result.ec == std::errc());
    return number;
}

Vector3f TakePoint(std::string_view& entry, const TrussShape& shape) {
    // Read in a statement of its own, because the order in which function arguments are evaluated
    // is not fixed and both calls shorten `entry`.
    const int kind = ToNumber(TakeUpTo(entry, "/"));
    return GetCornerPoint(shape, kind, ToNumber(TakeUpTo(entry, " ")));
}

// `m-45` sets the end cut to -45 degrees; `s`, `e` and `se` soften the start ring, the end ring or
// both. A mark must not be empty, so entries may not hold two spaces in a row.
void ApplyMark(BodyModelBuilder::Cylinder& tube, std::string_view mark) {
    switch (mark.front()) {
    case 'c': tube.StartCutAngle = ToNumber(mark.substr(1)); break;
    case 'm': tube.EndCutAngle = ToNumber(mark.substr(1)); break;
    case 'r': tube.Rotation = ToNumber(mark.substr(1)); break;
    default: tube.SoftStartRing |= mark.starts_with('s'); tube.SoftEndRing |= mark.ends_with('e');
    }
}

void AddCornerAssemblyPoint(BodyModelBuilder& builder, const TrussShape& shape, std::string_view entry) {
    // The letter's position in `ArmLetters` is the index into `ArmDirections`, so both must keep
    // the same order.
    const std::size_t arm = TrussCornerPlan::ArmLetters.find(TakeUpTo(entry, " "));
    const Vector3f first = TakePoint(entry, shape);
    builder.AddAssemblyPoint((first + TakePoint(entry, shape)) * 0.5f, ArmDirections[arm]);
}

enum class CornerTubes { Chords, Braces };

void AddCornerTube(BodyModelBuilder& builder, const TrussShape& shape, CornerTubes tubes, std::string_view entry) {
    const bool isBrace = tubes == CornerTubes::Braces;
    const float diameter = isBrace ? shape.BraceDiameter : shape.TubeDiameter;

    // Braced initialisers are evaluated from left to right, so the first point in the text is the
    // start.
    BodyModelBuilder::Cylinder tube{.Start = TakePoint(entry, shape), .End = TakePoint(entry, shape)};
    // This compares diameters, so chords are left open too when both diameters are equal.
    tube.OpenStart = tube.OpenEnd = diameter == shape.BraceDiameter;
    tube.SoftStartRing = tube.SoftEndRing = isBrace;
    while (!entry.empty())
        ApplyMark(tube, TakeUpTo(entry, " "));

    builder.AddAssemblyLine(tube.Start, tube.End);
    AddTube(builder, diameter, tube);
}

void AddCornerTubes(BodyModelBuilder& builder, const TrussShape& shape, CornerTubes tubes, std::string_view list) {
    while (!list.empty())
        AddCornerTube(builder, shape, tubes, TakeUpTo(list, ", "));
}

} // namespace

void AddCornerBlock(BodyModelBuilder& builder, const TrussShape& shape) {
    const TrussCornerPlan* plan = TrussCornerPlan::Find(shape.Type);
    if (!plan)
        return;
    for (std::string_view ends = plan->Ends; !ends.empty();)
        AddCornerAssemblyPoint(builder, shape, TakeUpTo(ends, ", "));
    AddCornerTubes(builder, shape, CornerTubes::Chords, plan->Chords);
    AddCornerTubes(builder, shape, CornerTubes::Braces, plan->Braces);
    // Relies on the type codes from `Rectangular2Way` to `Rectangular6WayBox` being consecutive;
    // `RectangularAngle` comes right after them and stays out.
    if (shape.Type >= TrussTypes::Rectangular2Way && shape.Type <= TrussTypes::Rectangular6WayBox)
        AddCornerTubes(builder, shape, CornerTubes::Braces, BlockDiagonals);
}

} // namespace Model::Base::TrussGeometry
