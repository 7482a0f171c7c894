#pragma once

#include "Model/RealTime/Control.h"

namespace Model::RealTime {

/// A request to set a control: what to drive, in which mode, and in which cells. The value travels beside it.
struct MechanicalCommand {
    /// Qualifies a control. The numbers are stored in fixture personalities.
    enum class Mode : std::int32_t {
        None = 0,

        ShutterOpen = 30,
        ShutterClosed = 31,
        Strobe = 32,
        StrobeSinglePulse = 33,
        StrobeRandomPerFixture = 34,
        StrobeRandomInUnison = 35,
        StrobeRandomPerEmitter = 36,
        StrobeEffect1 = 37,
        StrobeEffect2 = 38,

        Position = 40,
        AlternatePosition = 42, ///< Moves like `Position`.
        Spin = 47,

        Forward = 60,
        Backward = 61, ///< Any direction but `Forward` turns backward.

        DirectColor = 80, ///< A channel for each LED.
        ColorTemperature = 81,
        Primaries = 82,
        Hsl = 83,
        AlternatePrimaries = 84,
        AlternateHsl = 85,
        AlternateColorTemperature = 86,
    };

    Control Code = Control::None;
    Mode ControlMode = Mode::None;
    std::uint8_t ModeFlags = 0; ///< Two bits: the variant of a strobe.
    std::uint8_t Selector = 0;  ///< The first (0) or second (1) emitter of a cell, or layer of an axis.

    /// The cells, axes, wheels, blades or generic channels, counted from 1 and inclusive. 0 is none.
    std::uint16_t FirstCell = 0;
    std::uint16_t LastCell = 0;

    /// What a latching command has set ignores all other commands until it is released.
    bool Latch = false;

    /// A request for one cell, counted from 1.
    static constexpr MechanicalCommand For(Control code, Mode mode = Mode::None, std::uint16_t cell = 1) {
        return {.Code = code, .ControlMode = mode, .FirstCell = cell, .LastCell = cell};
    }

    constexpr bool operator==(const MechanicalCommand&) const = default;
};

using CommandMode = MechanicalCommand::Mode;

} // namespace Model::RealTime
