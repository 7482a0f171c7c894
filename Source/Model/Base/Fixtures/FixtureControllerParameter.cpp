/*
 * Decodes and encodes the value of one DMX parameter by its list of commands, each of which ties a
 * range of levels to a range of control values. Decoding applies the commands whose range contains
 * the new value to the fixture, and remembers that value and a running hold between calls.
 * Encoding takes two steps: `FindNearestValue` turns the wanted value into one that can be
 * produced, and `GetDmxValue` then finds the level for it. Both steps let `GetEncoding` decide
 * whether and how a command answers. A third path sums up what the commands can do in a
 * `FixtureControlSet`, without touching the decoding state.
 */
#include "Model/Base/Fixtures/FixtureControllerParameter.h"

#include "Model/Base/Fixtures/Fixture.h"

#include <algorithm>
#include <cmath>

namespace Model::Base {

namespace {

/// How a command answers a request to produce a control value.
enum class Encodings {
    // Both steps of encoding pass such a command by.
    None,
    Range,      ///< Along its value range.
    FirstLevel, ///< By being chosen at all.
    FullScale,  ///< Over the whole channel, whatever its ranges.
};

// A control that is neither listed here nor handled by a case of its own in `GetEncoding` cannot
// be encoded.
bool IsRangeControl(RealTime::Control code) {
    using enum RealTime::Control;
    return code == Intensity || code == Blinder || code == Focus || code == MasterIntensity ||
           IsBetween(code, Iris, Frost) || IsBetween(code, CyanFlag, ColdFlag) ||
           IsBetween(code, BladeInsertion, FramingRotation) || IsBetween(code, Led1, Led8) ||
           IsBetween(code, ColorTemperature, Primary3) || IsBetween(code, Hue, Saturation);
}

// The strictness depends on the control: some need the same mode, some the same cells, and others
// only a command that covers the cells asked for.
Encodings GetEncoding(const FixtureControllerCommand& command, const RealTime::MechanicalCommand& request) {
    using Code = RealTime::Control;
    if (command.Latch || command.Code != request.Code)
        return Encodings::None;

    const bool sameMode = command.ControlMode == request.ControlMode;
    const bool sameCells = command.FirstCell == request.FirstCell && command.LastCell == request.LastCell;
    // Cells 1 to 8 cover a request for cell 3, though they are not the same cells.
    const bool coversCells = command.FirstCell <= request.FirstCell && command.LastCell >= request.LastCell;
    const auto when = [](bool fits, Encodings encoding) { return fits ? encoding : Encodings::None; };

    switch (request.Code) {
    case Code::Pan:
    case Code::Tilt:
    // Cells are not compared here. `FindNearestValue` does that for `Generic`, and `GetDmxValue`
    // compares the first cell for all three.
    case Code::Generic: return Encodings::FullScale;
    case Code::Shutter: return when(sameMode, Encodings::FirstLevel);
    case Code::StrobeRate: return Encodings::Range;
    case Code::WheelMode: return when(sameMode && sameCells, Encodings::FirstLevel);
    case Code::WheelSlot: return when(sameMode && sameCells, Encodings::Range);
    default: return when(IsRangeControl(request.Code) && coversCells, Encodings::Range);
    }
}

// The ends are put in order, since a command's values may fall as its levels rise.
FixtureControlSet::Range ValueRangeOf(const FixtureControllerCommand& command) {
    return {std::min(command.ValueFrom, command.ValueTo), std::max(command.ValueFrom, command.ValueTo)};
}

bool Reaches(const FixtureControllerCommand& command, float value) {
    const auto range = ValueRangeOf(command);
    return range.From <= value && value <= range.To;
}

/// Improves on `nearest` with what the command's value range has.
void Approach(const FixtureControllerCommand& command, float value, std::optional<float>& nearest) {
    // An end that lies further from the value than this does is too far to stand in for it.
    constexpr float Benchmark = -1;

    // A value within the range replaces whatever end was found before. No later end can then
    // displace it, as its distance is 0.
    if (Reaches(command, value)) {
        nearest = value;
        return;
    }
    for (const float end : {command.ValueFrom, command.ValueTo}) {
        // For a value of 0.5 and nothing found yet, the benchmark is 1.5 away: an end of 1.8 is
        // accepted and one of 2.5 is not. An end of exactly -1 is no nearer than the benchmark and
        // needs the second test to be taken.
        if (std::abs(end - value) < std::abs(nearest.value_or(Benchmark) - value) || (!nearest && end == Benchmark))
            nearest = end;
    }
}

/// The low 16 bits of the integer part.
std::uint16_t TruncateToDmx(float level) {
    // Converting a float outside the range of the integer is undefined, so such levels give 0, and
    // so does NaN, for which the comparison is false. Going through 32 bits makes negative levels
    // wrap: -1 becomes 65535.
    return std::abs(level) < 0x1p31f ? static_cast<std::uint16_t>(static_cast<std::int32_t>(level)) : 0;
}

// The value must lie within the command's range. The added half rounds to the nearest level.
std::uint16_t InterpolateDmx(const FixtureControllerCommand& command, float value) {
    const float from = command.ValueFrom;
    const float to = command.ValueTo;
    const auto span = static_cast<float>(command.DmxTo - command.DmxFrom);
    // For levels 10 to 20 and values 0 to 1, a value of 0.5 gives 5 + 10 + 0.5 = 15.5, and so
    // level 15.
    if (from < to)
        return TruncateToDmx((value - from) / (to - from) * span + command.DmxFrom + 0.5f);
    // For the same levels and values 1 to 0, a value of 0.25 gives 20 - 2.5 + 0.5 = 18.
    if (from > to)
        return TruncateToDmx(command.DmxTo - (value - to) / (from - to) * span + 0.5f);
    // Equal ends would mean a division by zero; the first level stands for the whole range.
    return command.DmxFrom;
}

// A unit range of 0.5 to 1 on a scale of 10 to 50 becomes 30 to 50.
FixtureControlSet::Range ScaleRange(const FixtureControlSet::Range& unit, const FixtureControlSet::Range& scale) {
    const float span = scale.To - scale.From;
    return {scale.From + span * unit.From, scale.From + span * unit.To};
}

/// The list that takes the control's values as they are, if there is one.
FixtureControlSet::Ranges* FindPlainRanges(FixtureControlSet& set, RealTime::Control code) {
    using enum RealTime::Control;
    // The distance from the first control picks the list, so the order of these controls must
    // match that of the array. The same goes for the colour flags below.
    if (IsBetween(code, Led1, Led8))
        return &set.Leds[code - Led1];
    if (IsBetween(code, CyanFlag, ColdFlag))
        return &set.ColorFlags[code - CyanFlag];
    switch (code) {
    case MasterIntensity: return &set.MasterIntensity;
    case Intensity: return &set.Intensity;
    case Blinder: return &set.Blinder;
    case Iris: return &set.Iris;
    case Focus: return &set.Focus;
    case Frost: return &set.Frost;
    case FramingRotation: return &set.FramingRotation;
    default: return nullptr;
    }
}

// Open and closed enter the list as ranges of a single value, next to the strobe rates, which are
// scaled from the command's values. Any other mode adds nothing.
void AddShutterRange(FixtureControlSet::Ranges& ranges, const FixtureControllerCommand& command,
                     const FixtureControlSet::Range& strobeRates) {
    using Cell = RealTime::MechanicalState::CellState;
    if (command.ControlMode == RealTime::CommandMode::ShutterOpen)
        FixtureControlSet::AddRange(ranges, {Cell::ShutterOpen, Cell::ShutterOpen});
    else if (command.ControlMode == RealTime::CommandMode::ShutterClosed)
        FixtureControlSet::AddRange(ranges, {Cell::ShutterClosed, Cell::ShutterClosed});
    else if (command.ControlMode == RealTime::CommandMode::Strobe)
        FixtureControlSet::AddRange(ranges, ScaleRange(ValueRangeOf(command), strobeRates));
}

void AddCommandAxes(FixtureControlSet::Axes& axes, const FixtureControllerCommand& command) {
    // The limit keeps `cell - 1` within the 8 bits of an axis index.
    constexpr int MaxAxes = 256;
    for (int cell = std::max<int>(command.FirstCell, 1); cell <= std::min<int>(command.LastCell, MaxAxes); ++cell)
        FixtureControlSet::AddAxis(axes, {.Index = static_cast<std::uint8_t>(cell - 1), .Present = true});
}

} // namespace

// True asks the caller for a forced pass over the mode's parameters, because a mode changed or a
// hold ended. With `force`, a value that is the same as before is applied again.
bool FixtureControllerParameter::SetDmxValue(Fixture& fixture, std::uint16_t value, bool force) {
    if (!force && value == m_lastValue)
        return false;
    m_lastValue = value;

    // A hold over levels 200 to 210 goes on at 205 and ends at 190. It has to end before the loop,
    // which may begin a new one.
    bool changed = m_hold && !m_hold->Contains(value);
    if (changed)
        EndHold(fixture);

    // The search does not stop at the first match, so commands with overlapping ranges all take
    // effect.
    for (const FixtureControllerCommand& command : Commands) {
        const DmxRange range{command.DmxFrom, command.DmxTo};
        if (!range.Contains(value))
            continue;
        if (command.Code == RealTime::Control::Hold)
            m_hold = range;
        else if (fixture.ApplyControlValue(command, value) == RealTime::ControlResult::ModeChanged)
            changed = true;
    }
    return changed;
}

void FixtureControllerParameter::EndHold(Fixture& fixture) {
    for (const FixtureControllerCommand& command : Commands) {
        // The commands to release are those with exactly the range of the hold, so `m_hold` may be
        // cleared only after the loop.
        if (DmxRange{command.DmxFrom, command.DmxTo} == m_hold)
            fixture.GetMechanical().Release(command);
    }
    m_hold.reset();
}

// Unlike `EndHold`, this releases nothing in the fixture; it just forgets.
void FixtureControllerParameter::ResetDmxState() {
    m_lastValue.reset();
    m_hold.reset();
}

std::optional<float> FixtureControllerParameter::FindNearestValue(const RealTime::MechanicalCommand& request,
                                                                  float value) const {
    std::optional<float> nearest;
    for (const FixtureControllerCommand& command : Commands) {
        const Encodings encoding = GetEncoding(command, request);
        const bool isOtherChannel = request.Code == RealTime::Control::Generic &&
                                    (command.FirstCell != request.FirstCell || command.LastCell != request.LastCell);
        if (encoding == Encodings::None || isOtherChannel)
            continue;
        // A command that is not bound to a value range can take any value as it is. For a wheel
        // slot, a result more than half a slot away is dropped again below.
        if (encoding == Encodings::Range)
            Approach(command, value, nearest);
        else
            nearest = value;

        // Another slot is no stand-in for the one that was asked for.
        if (request.Code == RealTime::Control::WheelSlot && nearest && std::abs(*nearest - value) > 0.5f)
            nearest.reset();
    }
    return nearest;
}

// The first command in the list that answers decides. A value outside every matching range gives
// nothing, which is why callers pass one from `FindNearestValue`.
std::optional<std::uint16_t> FixtureControllerParameter::GetDmxValue(const RealTime::MechanicalCommand& request,
                                                                     float value) const {
    for (const FixtureControllerCommand& command : Commands) {
        const Encodings encoding = GetEncoding(command, request);
        // The value plays no part here; the first level of the range selects the function.
        if (encoding == Encodings::FirstLevel)
            return command.DmxFrom;
        if (encoding == Encodings::Range && Reaches(command, value))
            return InterpolateDmx(command, value);
        if (encoding == Encodings::FullScale && command.FirstCell == request.FirstCell) {
            // Full scale is truncated and not rounded: 0.5 gives 127 on 8 bits and 32767 on 16.
            if (Type == Types::EightBit)
                return static_cast<std::uint8_t>(TruncateToDmx(value * 255));
            if (Type == Types::SixteenBit)
                return TruncateToDmx(value * 65535);
        }
    }
    return std::nullopt;
}

// Ranges are added and maxima only grow, so one set can gather several parameters in turn.
void FixtureControllerParameter::AddToControlSet(FixtureControlSet& set,
                                                 const FixtureControlSet::Scaling& scaling) const {
    using Code = RealTime::Control;
    for (const FixtureControllerCommand& command : Commands) {
        if (command.Latch)
            continue;
        const auto range = ValueRangeOf(command);
        switch (command.Code) {
        case Code::Shutter: AddShutterRange(set.Shutter, command, scaling.StrobeRate); break;
        // Zoom values are fractions of the fixture's zoom range, which `scaling` supplies.
        case Code::Zoom: FixtureControlSet::AddRange(set.Zoom, ScaleRange(range, scaling.Zoom)); break;
        case Code::Pan: AddCommandAxes(set.PanAxes, command); break;
        case Code::Tilt: AddCommandAxes(set.TiltAxes, command); break;
        case Code::BladeInsertion: set.MaxBladeInsertion = std::max(set.MaxBladeInsertion, range.To); break;
        case Code::BladeAngle: set.HasBladeAngle = true; break;
        case Code::BladeEdgeA:
        case Code::BladeEdgeB: set.MaxBladeEdge = std::max(set.MaxBladeEdge, range.To); break;
        default:
            // A control without a list of its own leaves the set as it was.
            if (auto* ranges = FindPlainRanges(set, command.Code))
                FixtureControlSet::AddRange(*ranges, range);
        }
    }
}

} // namespace Model::Base
