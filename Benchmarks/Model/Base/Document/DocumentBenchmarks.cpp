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

template <typename Edit>
double EditAndUndo(Project& project, Edit& edit) {
    return Benchmarks::Milliseconds([&] {
        {
            const WriteGuard guard(project);
            edit(project);
        }
        project.GetUndo().Undo();
    });
}

/// How much longer an edit and its undoing take with 20,000 objects on a layer than with 2,000.
template <typename Edit>
double GrowthOf(Edit edit) {
    const auto measure = [&](int count) {
        const auto project = CreateLayeredProject(count);
        return Benchmarks::BestOf(7, [&] { return EditAndUndo(*project, edit); });
    };
    const double large = measure(20000);
    Benchmarks::Report("20,000 objects", large, "ms");
    return large / measure(2000);
}

/// The same growth when the 2,000 objects are no more in the processor's caches than 20,000 can be: ten projects
/// take turns, which leaves the algorithm's share of the growth.
template <typename Edit>
double ColdGrowthOf(Edit edit) {
    constexpr int Turns = 10;
    std::vector<std::unique_ptr<Project>> projects;
    for (int turn = 0; turn < Turns; ++turn)
        projects.push_back(CreateLayeredProject(2000));
    const double small = Benchmarks::BestOf(7, [&] {
        double total = 0;
        for (const auto& project : projects)
            total += EditAndUndo(*project, edit);
        return total / Turns;
    });
    projects.clear();
    const auto large = CreateLayeredProject(20000);
    return Benchmarks::BestOf(7, [&] { return EditAndUndo(*large, edit); }) / small;
}

} // namespace

LUMARET_BENCHMARK(document, DeleteAndUndo) {
    const auto deleteAll = [](Project& project) {
        for (Selectable& object : project.Selectables)
            project.Selectables.Remove(object);
    };
    Benchmarks::AtMost("deleting 20,000 objects and undoing it, against 2,000", GrowthOf(deleteAll), 15);
    Benchmarks::Report("the same, against 2,000 that are out of the cache", ColdGrowthOf(deleteAll), "x");
}

LUMARET_BENCHMARK(document, DeleteLayer) {
    const double growth = GrowthOf([](Project& project) { project.Layers.Remove(*project.Layers.GetAt(0)); });
    Benchmarks::Report("deleting the layer of 20,000 objects and undoing it, against 2,000", growth, "x");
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
