#pragma once

#include "Core/Types/Composite/Vector3f.h"
#include "Core/Vocabulary.h"

#include <array>
#include <vector>

namespace Model::RealTime {

/// A snapshot of a fixture's mechanics. It belongs to whoever asked for it; filling or assigning it again allocates
/// nothing. The values have the units of their controls.
struct MechanicalState {
    static constexpr std::size_t BladeCount = 4;
    static constexpr std::size_t ColorFlagCount = 5;

    /// What the cyan, magenta, yellow, warm and cold flags let through, in ACEScg.
    using FlagColors = std::array<Vector3f, ColorFlagCount>;

    struct CellState {
        // The values of `StrobeIndicator` that are no rate.
        static constexpr float ShutterClosed = -1;
        static constexpr float ShutterOpen = -2;

        Vector3f Color;           ///< ACEScg, before the shutter and the flags.
        float ShutterClosure = 0; ///< The closed share of the last 40 ms.

        // Of the cell's first emitter.
        float MasterIntensity = 1;
        float Intensity = 0;
        std::array<float, 8> Leds{};
        float StrobeIndicator = ShutterClosed; ///< Hertz while it strobes.

        bool operator==(const CellState&) const = default;
    };

    struct WheelState {
        float Position = 0; ///< In slots from 0.
        float Angle = 0;    ///< Of the frame, in degrees.
        float Auxiliary1 = 1;
        float Auxiliary2 = 0;

        bool operator==(const WheelState&) const = default;
    };

    struct BladeState {
        float Insertion = 0;
        float Angle = 0; ///< Degrees.

        bool operator==(const BladeState&) const = default;
    };

    /// Each from -1 to 1 of its range.
    struct AxisState {
        float Pan = 0;
        float Tilt = 0;
        float Pitch = 0;

        bool operator==(const AxisState&) const = default;
    };

    std::vector<CellState> Cells;
    float Blinder = 0;
    float Frost = 0;
    float Focus = 1;
    float Zoom = 0;
    float Iris = 0;
    float FilamentAngle = 0;
    std::vector<WheelState> Wheels;
    std::array<BladeState, BladeCount> Blades{};
    float FramingRotation = 0;
    float SegmentHorizontal = 0;
    float SegmentVertical = 0;
    float ScaleHorizontal = 1;
    float ScaleVertical = 1;
    float KeystoneHorizontal = 0;
    float KeystoneVertical = 0;
    std::array<float, ColorFlagCount> ColorFlags{};
    std::vector<AxisState> Axes;
    std::vector<float> GenericChannels;

    /// Adds what an accessory does to the light. Colours, wheels and generic channels stay as they are.
    void Combine(const MechanicalState& accessory);

    /// The share of a cell's light that leaves the fixture. The shutter always counts; the iris, the blinder and the
    /// flags only with `applyFlags`. With `invertColorMix` a flag is in at 0 and out at 1.
    Vector3f GetColorMixTransmission(std::size_t cell, bool applyFlags, const FlagColors& flagColors,
                                     bool invertColorMix) const;

    bool operator==(const MechanicalState&) const = default;
};

/// The share of light that two obstacles in a row stop, given the share that each stops alone.
constexpr float CombineClosures(float first, float second) {
    return 1 - (1 - first) * (1 - second);
}

} // namespace Model::RealTime
