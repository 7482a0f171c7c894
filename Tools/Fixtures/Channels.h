#pragma once

#include <cstddef>
#include <cstdint>

// The DMX modes of the generic fixtures, as offsets from the start address. Docs/GenericFixtures.md has the levels. At
// level 0 a channel leaves the beam open, white, narrow and sharp, so a fixture needs only its dimmer to light.
//
//     levels[address + MovingSpot::GoboWheel] = SlotLevel(3);

namespace Tools::Fixtures {

// clang-format off
namespace MovingSpot {
enum Channels : std::size_t {
    Pan, PanFine, Tilt, TiltFine, Dimmer, Shutter, Cyan, Magenta, Yellow, Cto, ColorWheel, GoboWheel, GoboRotation,
    BreakupWheel, Prism, PrismRotation, Iris, Zoom, Focus, Frost,
    Blade1, Blade1Angle, Blade2, Blade2Angle, Blade3, Blade3Angle, Blade4, Blade4Angle, FramingRotation, ChannelCount
};
}

namespace MovingWash {
enum Channels : std::size_t { Pan, PanFine, Tilt, TiltFine, Dimmer, Shutter, Red, Green, Blue, White, Zoom, ChannelCount };
}

namespace MovingHead {
enum Channels : std::size_t {
    Pan, PanFine, Tilt, TiltFine, Dimmer, Shutter, Cyan, Magenta, Yellow, ColorWheel, GoboWheel, GoboRotation, Prism,
    Iris, Zoom, Focus, ChannelCount
};
}

/// In the first mode the four colours repeat for each cell. In the second they drive all cells.
namespace LedBar {
enum Channels : std::size_t { Dimmer, Shutter, Red, Green, Blue, White };
inline constexpr std::size_t ChannelsPerCell = 4;
inline constexpr std::uint16_t StandardCellCount = 12;
}

namespace Strobe {
enum Channels : std::size_t { Dimmer, Effect, Rate, Duration, ChannelCount };
enum Effects : std::uint8_t { Steady = 0, Regular = 64, Random = 128, SingleFlash = 192 };
}

namespace Scanner {
enum Channels : std::size_t {
    Pan, PanFine, Tilt, TiltFine, Dimmer, Shutter, ColorWheel, GoboWheel, GoboRotation, Focus, ChannelCount
};
}

namespace Projector {
enum Channels : std::size_t { Dimmer, Shutter, ChannelCount };
}

namespace Laser {
enum Channels : std::size_t { Dimmer, Shutter, Width, Height, ChannelCount };
}

namespace MovingYoke {
enum Channels : std::size_t { Pan, PanFine, Tilt, TiltFine, ChannelCount };
}
// clang-format on

/// The first level of each stretch of a shutter channel. Both strobes run from slow to fast.
namespace ShutterLevels {
inline constexpr std::uint8_t Open = 0;
inline constexpr std::uint8_t Closed = 16;
inline constexpr std::uint8_t Strobe = 32;
inline constexpr std::uint8_t RandomStrobe = 160;
} // namespace ShutterLevels

/// The first level of each stretch of a wheel or rotation channel. Below them it selects a slot or an angle. Both run
/// from slow to fast.
namespace SpinLevels {
inline constexpr std::uint8_t Forward = 128;
inline constexpr std::uint8_t Backward = 192;
} // namespace SpinLevels

/// The first level at which a wheel shows a slot. Slot 0 is open.
constexpr std::uint8_t SlotLevel(std::size_t slot) {
    return static_cast<std::uint8_t>(slot * 16);
}

} // namespace Tools::Fixtures
