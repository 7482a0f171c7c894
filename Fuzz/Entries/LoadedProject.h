#pragma once

#include "Fuzz/Entries/Entries.h"

#include <optional>

namespace Model::Base {
class Project;
}

namespace Fuzz {

/// Takes the levels that lead the input of a project target: a count, then that many levels, which the channels of
/// every universe repeat. None when the input is too short.
std::optional<Input> TakeLevels(Input& input);

/// Uses a project that a reader gave as the program would: walks every object and view, asks each object for its
/// extent and geometry and each beam for its state, gives every universe the levels, steps the simulation, and saves
/// it in both formats, each of which must load again.
void UseLoadedProject(Model::Base::Project& project, Input levels);

} // namespace Fuzz
