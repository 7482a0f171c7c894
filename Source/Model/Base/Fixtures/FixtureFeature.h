#pragma once

#include "Model/RealTime/MechanicalCommand.h"

#include <cstddef>
#include <optional>

namespace Model::Base {

/// What the user can read from a fixture and set on it by hand. A feature that a fixture has several of goes with an
/// index from 0. Values have the units of the matching `RealTime::Control` unless others are given.
enum class FixtureFeature : std::int32_t {
    Blinder = 0,

    // Of a cell.
    Shutter = 1, ///< A strobe rate in hertz, or `CellState::ShutterClosed` or `ShutterOpen`.
    MasterIntensity = 2,
    Intensity = 3,
    Led1 = 4,
    Led2 = 5,
    Led3 = 6,
    Led4 = 7,
    Led5 = 8,
    Led6 = 9,
    Led7 = 10,
    Led8 = 11,
    ColorTemperature = 12,
    Primary1 = 13,
    Primary2 = 14,
    Primary3 = 15,
    Hue = 16,
    Saturation = 17,
    Lightness = 18,

    // Of an axis. They are set from -1 to 1 of the range.
    Pan = 19,
    Tilt = 20,
    Pitch = 21,

    BeamAngle = 22, ///< The zoom in degrees.
    Zoom = 23,
    SegmentHorizontal = 24,
    SegmentVertical = 25,
    ScaleHorizontal = 26,
    ScaleVertical = 27,
    KeystoneHorizontal = 28,
    KeystoneVertical = 29,
    Iris = 30,
    FilamentAngle = 31,

    // Of a framing blade.
    BladeInsertion = 32,
    BladeAngle = 33,
    BladeEdgeA = 34,
    BladeEdgeB = 35,

    FramingRotation = 36,
    SlotFramesAngle = 37, ///< Degrees.
    Focus = 38,
    Frost = 39,
    CyanFlag = 40,
    MagentaFlag = 41,
    YellowFlag = 42,
    WarmFlag = 43,
    ColdFlag = 44,

    // Of a wheel.
    WheelAuxiliary1 = 45,
    WheelSlot = 46, ///< 0 is the first slot.

    // Of a motion fixture, in metres and degrees.
    MotionX = 47,
    MotionY = 48,
    MotionZ = 49,
    MotionRotation = 50,

    /// Of a water jet.
    Pump = 51,
};

/// The feature `steps` after `first`, as in `FixtureFeature::Led1 + 2`.
constexpr FixtureFeature operator+(FixtureFeature first, int steps) {
    return static_cast<FixtureFeature>(static_cast<int>(first) + steps);
}

constexpr int operator-(FixtureFeature feature, FixtureFeature first) {
    return static_cast<int>(feature) - static_cast<int>(first);
}

constexpr bool IsBetween(FixtureFeature feature, FixtureFeature first, FixtureFeature last) {
    return feature >= first && feature <= last;
}

/// The request that drives a feature, with its mode and its cells. The shutter's is that of a strobe. None for the beam
/// angle and the angle of the slot frames, which have no control of their own.
std::optional<RealTime::MechanicalCommand> GetFeatureRequest(FixtureFeature feature, std::size_t index = 0);

} // namespace Model::Base
