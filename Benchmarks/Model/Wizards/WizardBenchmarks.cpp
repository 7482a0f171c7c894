/*
 * Measures loading many equal staircases into one project, and checks that they share a single
 * generated body model. LoadEqualStaircases does both in one pass, and each benchmark uses one of
 * its two figures.
 */
#include "Benchmarks/Support/Figures.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Wizards/Scenery/Staircase.h"

#include <set>

namespace Model::Wizards {
namespace {

struct LoadFigures {
    double Milliseconds;
    std::size_t Models;
};

LoadFigures LoadEqualStaircases(int count) {
    constexpr FileVersion Version = Base::ProjectSerializationContext::LatestVersion;
    Buffer record;
    Core::IO::MemoryStreamWriter writer(record);
    Base::ProjectSerializationContext writing(Version);
    // Written once, so that every load reads the same bytes and yields an equal staircase.
    Staircase(nullptr).WriteStream(writing, writer);

    const auto project = Base::Project::Create();
    Base::ProjectDeserializationContext reading(Version);
    const double milliseconds = Benchmarks::FromColdCaches([&] {
        for (int index = 0; index < count; ++index) {
            // A new reader for each load starts again at the first byte of the record, while the
            // deserialization context is shared by all.
            Core::IO::MemoryStreamReader reader(record.Bytes());
            project->Selectables.AddWithoutUndo(Base::Selectable::ReadStream(reading, reader, project.get()));
        }
    });

    // The set holds pointers, so staircases that share a model count once: 1,000 sharing one give
    // 1, and 1,000 with their own give 1,000.
    std::set<const Base::BodyModel*> models;
    for (const Base::Selectable& stairs : project->Selectables)
        models.insert(static_cast<const Staircase&>(stairs).Part->Body->GetModel());
    return {milliseconds, models.size()};
}

LUMARET_BENCHMARK(wizards, LoadEqualWizards) {
    Benchmarks::AtMost("Models that 1,000 equal wizards generate", LoadEqualStaircases(1000).Models, 1, "");
}

LUMARET_GROWTH(wizards, LoadEqualWizardsGrowth) {
    // Each run writes the record and creates the project afresh, but returns the time of the
    // loading alone.
    const auto prepare = [](int count) { return [count] { return LoadEqualStaircases(count).Milliseconds; }; };
    Benchmarks::Growth("Loading equal wizards", {100, 1000, "wizard", "wizards"}, prepare, 15, 5);
}

} // namespace
} // namespace Model::Wizards
