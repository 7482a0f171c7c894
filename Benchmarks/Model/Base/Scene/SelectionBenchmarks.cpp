/*
 * Measures how selecting, grouping, ungrouping and deleting scale from 2,000 to 20,000 objects.
 * Each row of the table pairs a command with the preparation that gives it something to act on.
 * CommandOn turns such a pair into the run that Growth repeats, building the project outside the
 * measured part.
 */
#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Scene/Selection/Selection.h"

#include <string>

namespace Model::Base {

namespace {

using Command = void (*)(Project&);

void SelectAll(Project& project) {
    const WriteGuard guard(project);
    Selection::SetVisitor visitor(true, false);
    project.Accept(visitor);
}

void SelectAllAndGroup(Project& project) {
    SelectAll(project);
    Selection::GroupSelected(project);
}

/// The objects share a layer, whose list of handlers thus grows with them. Each run has a project of its own.
auto CommandOn(int objectCount, Command prepare, Command command) {
    return [=] {
        const auto project = Project::Create();
        Layer& layer = project->Layers.AddWithoutUndo(std::make_unique<Layer>(project.get()));
        for (int index = 0; index < objectCount; ++index)
            project->Selectables.AddWithoutUndo(Static::Create(project.get())).Layer.Set(&layer, WithoutUndo);
        // Runs before FromColdCaches, so its cost is left out of the figure; ungrouping, for one,
        // finds the groups made here.
        prepare(*project);
        return Benchmarks::FromColdCaches([&] { command(*project); });
    };
}

} // namespace

LUMARET_GROWTH(scene, SelectionCommands) {
    constexpr Benchmarks::Sizes Objects{2'000, 20'000, "object", "objects"};
    const struct {
        const char* Name;
        Command Prepare;
        Command Run;
        double InstructionsAnObject; ///< None where 0.
    } commands[] = {
        {"selecting all", [](Project&) {}, SelectAll, 500},
        {"grouping", SelectAll, Selection::GroupSelected, 0},
        {"ungrouping", SelectAllAndGroup, Selection::UngroupSelected, 0},
        {"deleting", SelectAll, Selection::DeleteSelected, 0},
    };
    for (const auto& [name, prepare, run, target] : commands) {
        // Linear work would grow about 10 times between the two sizes, so 15 leaves some room;
        // each time is the best of 5 runs.
        const auto counts = Benchmarks::Growth(
            name, Objects, [&](int count) { return CommandOn(count, prepare, run); }, 15, 5);
        // Growth returns zeros when it times, and InstructionsAtMost then prints nothing, so the
        // 500 is held only under callgrind.
        if (target > 0)
            Benchmarks::InstructionsAtMost(std::string(name) + ", instructions an object", Objects, counts, target);
    }
}

} // namespace Model::Base
