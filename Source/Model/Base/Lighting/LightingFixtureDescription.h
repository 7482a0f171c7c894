#pragma once

#include "Model/Base/Fixtures/FilterColor.h"
#include "Model/Base/Lighting/Parts/LightingFixtureBody.h"

namespace Model::Base {

/// What the library says about a type of lighting fixture, beside its parts, light sources and wheels. It does not
/// change once the fixture is complete, so any thread may read it.
struct LightingFixtureDescription {
    /// Files hold further codes, which pass the blades' values on to the beam and add no controls.
    enum class FramingShutterStyles : std::int32_t {
        None = 0,
        Manual = 1, ///< Four blades that are set by hand where no channel drives them.
        Direct = 4, ///< As `Manual`, and each blade takes an insertion and an angle rather than two edges.
    };

    /// The most cells or axes that a command can address.
    static constexpr std::uint32_t MaximumIndex = 65535;

    /// With the flags in their default colours.
    LightingFixtureDescription();

    // Ranges are the full travel in degrees, and the minimum times the seconds that it takes at top speed.

    float PanRange = 0;
    float PanTrim = 0;
    float PanMinTime = 0;
    bool PanInverse = false;

    float TiltRange = 0;
    float TiltTrim = 0;
    float TiltMinTime = 0;
    bool TiltInverse = false;

    float PitchRange = 0;
    float PitchMinTime = 0;
    bool PitchInverse = false;

    FilterColor CyanFlagColor;
    FilterColor MagentaFlagColor;
    FilterColor YellowFlagColor;
    FilterColor WarmFlagColor; ///< Blue by default: the correction for a warm source.
    FilterColor ColdFlagColor; ///< Amber by default: the correction for a cold source.

    bool HasFilterSlot = false;
    bool HasGoboSlot = false;
    FramingShutterStyles FramingShutters = FramingShutterStyles::None;
    bool IsManuallyFocusable = false;
    bool AcceptsFrontMount = false;
    bool AcceptsYoke = false;
    LightingFixtureBody::PowerConnectorLocations PowerConnectorLocation{};

    float MinStrobeFrequency = 1; ///< Hertz.
    float MaxStrobeFrequency = 11;
    float MinStrobeDuration = 1; ///< Of a flash, in seconds.
    float MaxStrobeDuration = 11;

    std::uint32_t CellCount = 1; ///< How many cells are controlled separately.
};

} // namespace Model::Base
