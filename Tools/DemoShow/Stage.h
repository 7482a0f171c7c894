#pragma once

#include "Tools/DemoShow/Workshop.h"

namespace Tools::DemoShow {

/// Where the members of the band have their feet.
namespace Marks {
inline constexpr Vector3f Singer{0, 0, -1.2f};
inline constexpr Vector3f Guitar{-3.4f, 0, -2.6f};
inline constexpr Vector3f Bass{3.4f, 0, -2.6f};
inline constexpr Vector3f Drums{0, 1, -7.3f};
inline constexpr Vector3f Keys{-4.5f, 0.6f, -6.8f};
inline constexpr Vector3f Vocals{4.5f, 0.6f, -6.6f};
inline constexpr Vector3f All[] = {Keys, Guitar, Singer, Drums, Bass, Vocals};
} // namespace Marks

inline constexpr Vector3f MoonCenter{6.6f, 6.4f, -11};
inline constexpr float MoonDiameter = 2.4f;

/// The middle of the fountain on the +x side; the other mirrors it.
inline constexpr Vector3f Fountain{7.6f, 0, -1.8f};

/// The hall, the set, the band, the sound system and the haze.
void BuildStage(Workshop& workshop);

} // namespace Tools::DemoShow
