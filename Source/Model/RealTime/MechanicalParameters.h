#pragma once

#include "Core/Types/Composite/Vector2f.h"
#include "Core/Types/XyyColor.h"
#include "Core/Vocabulary.h"
#include "Model/RealTime/MechanicalCommand.h"

#include <array>
#include <vector>

namespace Model::RealTime {

/// What a fixture's mechanics consist of and how fast they are. Times are in seconds; a time of 0 moves at once.
struct MechanicalParameters {
    struct CellParameters {
        std::uint32_t EmitterIndex = 0; ///< Into `Emitters`. A cell with an index beyond them is black.

        /// The colour modes that the cell's two emitters start in.
        std::array<CommandMode, 2> DefaultModes = {CommandMode::DirectColor, CommandMode::DirectColor};
    };

    /// A light source. The defaults are the Rec. 709 primaries with a D65 white.
    struct EmitterParameters {
        static constexpr std::size_t SlotCount = 9;
        static constexpr Core::Types::XyyColor White{0.3127159f, 0.3290015f, 1};

        // Values of `LedFlags`.
        static constexpr std::uint16_t LampSlot = 0b1;
        static constexpr std::uint16_t RgbSlots = 0b1110;
        static constexpr std::uint16_t AllSlots = 0b1'1111'1111;

        bool Incandescent = false; ///< The filament lags, and reddens as it dims.
        float LampPower = 0;       ///< Watts.

        /// Bit k says that `Slots[k]` is fitted. Slot 0 is the white LED or lamp, the others are LEDs 1 to 8.
        std::uint16_t LedFlags = 0;
        std::array<Core::Types::XyyColor, SlotCount> Slots = {{White,
                                                               {0.6400746f, 0.3299705f, 0.2126f},
                                                               {0.3f, 0.6f, 0.7152f},
                                                               {0.1500166f, 0.0600066f, 0.0722f},
                                                               White,
                                                               White,
                                                               White,
                                                               White,
                                                               White}};

        /// The white (in kelvin) and the red, green and blue (x, y) of the space that colour channels mix in.
        float ColorTemperature = 6500;
        std::array<Vector2f, 3> Primaries = {{{0.6400746f, 0.3299705f}, {0.3f, 0.6f}, {0.1500166f, 0.0600066f}}};
    };

    struct StrobeLimits {
        float MinRate = 1; ///< Hertz.
        float MaxRate = 11;
        float MinPulse = 0.06f;
        float MaxPulse = 0.06f;
    };

    /// How long the whole travel takes at the two ends of a speed channel.
    struct TravelTimes {
        float Fast = 0;
        float Slow = 0;
    };

    struct WheelParameters {
        std::uint8_t SlotCount = 0;
        bool Linear = false;         ///< It has two ends and never goes round.
        bool Continuous = false;     ///< For the owner: its frames are addressed as continuous positions.
        bool OnlyType1Gobos = false; ///< For the owner: every frame holds a gobo of type 1.
        TravelTimes FullWheel;       ///< Through all of the slots.
        TravelTimes FullTurn;        ///< Of the frame in a slot.
    };

    /// Pan or tilt.
    struct RotationParameters {
        TravelTimes FullRange{2, 120};
        bool Endless = false;  ///< It takes the shorter way round.
        float SpinModulus = 1; ///< One turn, as a share of the range.
    };

    struct AxisParameters {
        RotationParameters Pan;
        RotationParameters Tilt;
        float PitchTime = 2;
    };

    MechanicalParameters() = default;

    /// With that many default records of each kind.
    MechanicalParameters(std::size_t cells, std::size_t emitters, std::size_t wheels, std::size_t axes,
                         std::size_t genericChannels = 0)
        : Cells(cells), Emitters(emitters), Wheels(wheels), Axes(axes), GenericChannelCount(genericChannels) {}

    std::vector<CellParameters> Cells;
    std::vector<EmitterParameters> Emitters;
    StrobeLimits Strobe;

    float IrisTime = 0.2f;
    float FrostTime = 0.2f;
    float FocusTime = 0.2f;
    float ZoomTime = 0;
    float ColorFlagTime = 0.2f;

    std::vector<WheelParameters> Wheels;

    bool DirectBlades = false;     ///< Blades follow their insertion and angle alone, and not their two edges.
    float MaxFramingInsertion = 2; ///< For the owner only.

    std::vector<AxisParameters> Axes;
    std::size_t GenericChannelCount = 0;
};

} // namespace Model::RealTime
