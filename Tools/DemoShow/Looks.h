#pragma once

#include "Tools/DemoShow/Rig.h"

namespace Tools::DemoShow {

/// Adds the four snapshots, and stores the start of the first as the project's levels, without the front lights.
void RecordLooks(Project& project, const Rig& rig);

} // namespace Tools::DemoShow
