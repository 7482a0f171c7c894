#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Tests/Support/Model/LiveInput.h"

namespace Model::Base {
namespace {

/// A patched item that can also hold others.
class Stand final : public ProjectItem {
public:
    explicit Stand(Project& project) : ProjectItem(&project, 0x990000) {}

    UniversePatchProperty Patch{*this, 0x990001, GetProject()};
    DocumentNodeList<Stand> Members{*this, 0x990002};

    void OnReferencedNodeChanged(DocumentNode&, PropertyId, ChangeFlags) override {
        std::array<std::uint8_t, 16> levels;
        Patch.ReadLevels(levels);
    }
};

/// A project with one universe, into which `count` items are patched.
struct Rig {
    explicit Rig(int count) {
        Dmx.PatchBase.Set(1, WithoutUndo);
        Root.Attach(Show.get(), false);
        for (int index = 0; index < count; ++index)
            Root.Members.AddWithoutUndo(std::make_unique<Stand>(*Show)).Patch.Set({&Dmx, 0}, WithoutUndo);
    }
    ~Rig() { Root.Detach(true); }

    std::unique_ptr<Project> Show = Project::Create();
    Universe& Dmx = Show->Universes.AddWithoutUndo(std::make_unique<Universe>(Show.get()));
    Stand Root{*Show};
};

/// A project whose root list holds `count` statics on one layer.
std::unique_ptr<Project> CreateLayeredProject(int count) {
    auto project = Project::Create();
    Layer& layer = project->Layers.AddWithoutUndo(std::make_unique<Layer>(project.get()));
    for (int index = 0; index < count; ++index)
        project->Selectables.AddWithoutUndo(std::make_unique<Static>(project.get())).Layer.Set(&layer, WithoutUndo);
    return project;
}

/// An edit on a project of `count` objects on a layer, and its undoing, as the run of a growth figure. Each run starts
/// with no history, so that it does not count the discarding of the edit that the run before it undid.
template <typename Edit>
auto EditAndUndo(Edit edit) {
    return [=](int count) {
        return [edit, project = std::shared_ptr(CreateLayeredProject(count))] {
            {
                const WriteGuard guard(*project, BeginMode::None, EndMode::LeaveOpen);
                project->GetUndo().Clear();
            }
            return Benchmarks::FromColdCaches([&] {
                {
                    const WriteGuard guard(*project);
                    edit(*project);
                }
                project->GetUndo().Undo();
            });
        };
    };
}

} // namespace

constexpr Benchmarks::Sizes Objects{2'000, 20'000, "object", "objects"};

LUMARET_GROWTH(document, DeleteAndUndo) {
    const auto deleteAll = [](Project& project) {
        for (Selectable& object : project.Selectables)
            project.Selectables.Remove(object);
    };
    const auto counts = Benchmarks::Growth("deleting all objects and undoing it", Objects, EditAndUndo(deleteAll), 15);
    Benchmarks::InstructionsAtMost("deleting all objects and undoing it, instructions an object", Objects, counts,
                                   3700);
}

LUMARET_GROWTH(document, DeleteLayer) {
    const auto deleteLayer = [](Project& project) { project.Layers.Remove(*project.Layers.GetAt(0)); };
    Benchmarks::Growth("deleting the layer of all objects and undoing it", Objects, EditAndUndo(deleteLayer), 0);
}

LUMARET_BENCHMARK(document, LiveMerge) {
    constexpr int Packets = 10000;
    Tests::LiveInput input;
    auto& source = input.Publish(0);
    const Rig rig(32);
    const std::uint64_t before = Benchmarks::AllocationCount();
    const double time = Benchmarks::Milliseconds([&] {
        for (int packet = 1; packet <= Packets; ++packet)
            source.SetPrimaryLevels(input.AllAt(static_cast<std::uint8_t>(packet)));
    });
    const auto allocations = static_cast<double>(Benchmarks::AllocationCount() - before);
    Benchmarks::AtMost("live merges into 32 devices", allocations, 0, "allocations");
    Benchmarks::Report("one merge", time * 1000 / Packets, "us");
}

} // namespace Model::Base
