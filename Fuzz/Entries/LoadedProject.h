#pragma once

namespace Model::Base {
class Project;
}

namespace Fuzz {

/// Uses a project that a reader gave as the program would: walks every object and view, asks each object for its
/// extent and geometry and each beam for its state, gives every universe levels, steps the simulation, and saves it
/// in both formats, each of which must load again.
void UseLoadedProject(Model::Base::Project& project);

} // namespace Fuzz
