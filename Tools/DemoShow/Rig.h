#pragma once

#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Tools/DemoShow/Workshop.h"

#include <vector>

namespace Tools::DemoShow {

// The media streams that the looks record.
inline constexpr const char* LaserStreamName = "Demo/Laser";
inline constexpr const char* MoonStreamName = "Demo/Moon";

inline constexpr int WallColumns = 16;
inline constexpr int WallRows = 10;

/// All that the looks drive. A row runs from -x to +x.
struct Rig {
    using Row = std::vector<LightingFixture*>;

    Row FrontLights;
    Row BackSpots;
    Row FloorSpots;
    Row RingSpots; ///< Each has its z axis pointing out of the ring.
    Row Washes;
    Row Bars;
    Row Strobes;
    LightingFixture* Projector = nullptr;
    LightingFixture* Laser = nullptr;
    std::vector<Fixture*> Jets;
    Fixture* Hoist = nullptr;
    TextureGenerator* Wall = nullptr;
};

/// Hangs the trusses and the fixtures, and patches them.
Rig HangRig(Workshop& workshop);

} // namespace Tools::DemoShow
