#pragma once

#include <cstdint>

namespace Model::RealTime {

/// What a command drives. The numbers are stored in fixture personalities; those without a name reach nothing.
/// Values run from 0 to 1 unless a unit is given.
enum class Control : std::int32_t {
    None = 0,

    // An emitter of each cell in the command's range. The command's mode is the colour mode that the value belongs to.
    Intensity = 1,
    Led1 = 100,
    Led2 = 101,
    Led3 = 102,
    Led4 = 103,
    Led5 = 104,
    Led6 = 105,
    Led7 = 106,
    Led8 = 107,
    MasterIntensity = 110,  ///< In every colour mode.
    CellIntensity = 111,    ///< Of both emitters, in every colour mode.
    ColorMode = 112,        ///< Selects the command's mode.
    ColorTemperature = 113, ///< Kelvin; 0 is the emitter's own white.
    Primary1 = 114,
    Primary2 = 115,
    Primary3 = 116,
    WhitePoint = 117, ///< Kelvin; 0 is none.
    Hue = 120,
    Lightness = 121,
    Saturation = 122,

    // The shutter of an emitter.
    Shutter = 3,       ///< Opens, closes or strobes by the command's mode, and ignores the value.
    StrobePulse = 7,   ///< Between the fixture's shortest and longest flash.
    StrobeRate = 26,   ///< Between the fixture's lowest and highest rate.
    StrobeOpen = 27,   ///< Holds a strobe open.
    StrobeClosed = 28, ///< Holds a strobe closed.
    StrobeDuty = 29,   ///< The open share of a period.

    // One for the whole fixture, whatever the range.
    Blinder = 2, ///< 1 is closed.
    Iris = 4,    ///< 1 is closed.
    Zoom = 5,
    Frost = 6,
    Focus = 8,
    CyanFlag = 20,
    MagentaFlag = 21,
    YellowFlag = 22,
    WarmFlag = 23,
    ColdFlag = 24,
    FilamentAngle = 25,
    FramingRotation = 54, ///< Degrees.
    ScaleHorizontal = 70,
    ScaleVertical = 71,
    KeystoneHorizontal = 72,
    KeystoneVertical = 73,
    SegmentHorizontal = 74,
    SegmentVertical = 75,

    // Each axis in the range. Positions and speeds count only in the mode that the channel is in.
    TiltDirection = 9,
    Pan = 10,
    Tilt = 11,
    Pitch = 12,
    AxisFadeTime = 13, ///< Seconds.
    PanMode = 14,
    PanSpeed = 15, ///< From slow to fast; -1 holds. So do the other speeds.
    TiltMode = 16,
    TiltSpeed = 17,
    PanTiltSpeed = 18,
    PanDirection = 19,

    // Each wheel in the range: the choice of its slot, and the rotation of the frame in the slot.
    WheelMode = 30,
    WheelSlot = 31, ///< 1 is the first slot; fractions lie between two.
    WheelSpeed = 32,
    WheelDirection = 33,
    WheelAuxiliary1 = 34,
    WheelAuxiliary2 = 35,
    FrameMode = 40,
    FrameAngle = 41, ///< Degrees.
    FrameSpeed = 42,
    FrameDirection = 43,

    // Each framing blade in the range.
    BladeInsertion = 50,
    BladeAngle = 51, ///< Degrees.
    BladeEdgeA = 52,
    BladeEdgeB = 53,

    /// Keeps the latching commands of its DMX range in force. Controllers act on it; the mechanics do not.
    Hold = 190,

    /// Each generic channel in the range, whose meaning is the fixture's.
    Generic = 200,
};

/// The code `steps` after `first`, as in `Control::Led1 + 2`.
constexpr Control operator+(Control first, int steps) {
    return static_cast<Control>(static_cast<int>(first) + steps);
}

constexpr int operator-(Control code, Control first) {
    return static_cast<int>(code) - static_cast<int>(first);
}

constexpr bool IsBetween(Control code, Control first, Control last) {
    return code >= first && code <= last;
}

/// What became of a command.
enum class ControlResult {
    Missed = 0,
    Applied = 1,
    ModeChanged = 2, ///< Channels that were ignored may count now, so the controllers decode them again.
};

} // namespace Model::RealTime
