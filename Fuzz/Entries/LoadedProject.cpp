/*
 * Drives a project through the work that the program would do on it after loading. A first walk
 * asks objects and beams for their results, the universes then receive levels from the input, the
 * clock and the real-time manager advance step by step, and a second walk meets the state that the
 * simulation left. Saving comes last, so it is the simulated project that has to load again.
 * TakeLevels has to run before the project's bytes are read, as it cuts the levels off the front
 * of the input.
 */
#include "Fuzz/Entries/LoadedProject.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/Buffer.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Fuzz/Entries/Entries.h"

#include "Fuzz/Entries/Environment.h"
#include "Model/Base/Bodies/GeometrySink.h"
#include "Model/Base/Lighting/Beams/LightBeam.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Objects/ExtentQuery.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/RealTime/Manager.h"

namespace Fuzz {
namespace {

using namespace Model::Base;

/// A fifth of a second of simulation, in the cycles of the real-time threads: enough for every kind of motion to start.
constexpr int StepCount = 8;
constexpr auto StepLength = std::chrono::milliseconds(25);

// A receiver that accepts every shape and keeps only their number, so that geometry can be
// enumerated without storing it.
class CountingSink final : public GeometrySink {
public:
    void AddLine(const Line&) override { ++Count; }
    void AddPolygon(const Core::Types::Composite::Polygon3f&, std::uint8_t) override { ++Count; }

    std::size_t Count = 0;
};

class UsingVisitor final : public ProjectVisitor {
public:
    UsingVisitor() : ProjectVisitor(FilterModes::All, Scopes::Project) {}

    using ProjectVisitor::Visit;

    void Visit(Object& object) override {
        object.GetExtent(ExtentQuery{});
        object.EnumerateGeometry(m_sink);
    }

    void Visit(LightingFixture& fixture) override {
        // The cast selects the overload for objects. Without it the call would resolve to this
        // same overload and recurse without end.
        Visit(static_cast<Object&>(fixture));
        LightBeam::State state;
        for (const auto& beam : fixture.GetBeams())
            beam->GetState(state);
    }

private:
    CountingSink m_sink;
};

/// The pattern from a channel on that moves with the universe, so that each universe's fixtures see other levels.
Universe::Levels LevelsFor(std::size_t universeIndex, Input pattern) {
    // The levels start at zero and stay there when the pattern is empty, which also keeps the
    // modulo from dividing by zero. With the pattern 10, 20, 30, universe 1 gets 20, 30, 10, 20
    // and so on.
    Universe::Levels levels{};
    for (std::size_t channel = 0; channel < levels.size() && !pattern.empty(); ++channel)
        levels[channel] = pattern[(channel + universeIndex) % pattern.size()];
    return levels;
}

/// Saves the project in both formats, each of which must load again: a file that the program wrote and cannot read
/// is lost work.
void SaveAndReload(const Project& project) {
    ProjectSerializationContext streamContext;
    Buffer stream;
    Core::IO::MemoryStreamWriter writer(stream);
    Project::WriteStream(project, streamContext, writer);
    // A save that reports an error may leave a stream that does not load, so only one without
    // errors is held to it.
    if (!streamContext.HasError()) {
        ProjectDeserializationContext context;
        Core::IO::MemoryStreamReader reader(stream.Bytes());
        Require(Project::ReadStream(context, reader) != nullptr, "a project whose saved stream does not load");
    }

    ProjectSerializationContext treeContext;
    const Ref<BlockTree> tree = Project::WriteBlockTree(project, treeContext);
    if (tree && !treeContext.HasError()) {
        ProjectDeserializationContext context;
        Require(Project::ReadBlockTree(context, *tree, false) != nullptr, "a project whose saved tree does not load");
    }
}

} // namespace

// The first byte is the count. From the bytes 2, 10, 20, 99 the result is 10, 20 and the input
// keeps 99. When the count exceeds what follows, the input is left as it was. The result is a view
// into the input's memory, not a copy.
std::optional<Input> TakeLevels(Input& input) {
    if (input.empty() || input.size() < 1u + input[0])
        return std::nullopt;
    const Input levels = input.subspan(1, input[0]);
    input = input.subspan(1u + input[0]);
    return levels;
}

void UseLoadedProject(Project& project, Input levels) {
    {
        // The guard covers the walk alone; its block ends before the universes are changed.
        const Document::ReadGuard guard(project);
        UsingVisitor visitor;
        project.Accept(visitor);
    }
    std::size_t index = 0;
    for (Universe& universe : project.Universes) {
        universe.SetLiveLevels(0, LevelsFor(index++, levels));
        universe.UpdateLevels(true);
    }
    Environment& environment = Environment::Get();
    for (int step = 0; step < StepCount; ++step) {
        // The clock moves before the two simulation steps, so each of them meets a time 25 ms
        // later than in the round before.
        environment.Step(StepLength);
        environment.GetRealTime().StepMechanics();
        environment.GetRealTime().StepParticleSystems();
    }
    {
        const Document::ReadGuard guard(project);
        UsingVisitor visitor;
        project.Accept(visitor);
    }
    SaveAndReload(project);
}

} // namespace Fuzz
