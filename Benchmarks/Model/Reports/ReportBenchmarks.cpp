#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Reports/Report.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <cmath>
#include <string>

namespace Model::Reports {

namespace {

using namespace Base;

constexpr std::uint16_t HeadChannels = 16;
constexpr std::size_t HeadsPerUniverse = 32;
constexpr std::size_t HeadsPerTruss = 8;
constexpr std::size_t ObjectsPerHead = 10;

/// Moving heads hung eight to a truss, in rows of trusses that cover an area in proportion to their number, among
/// plain objects. Every fourth truss is named by a unit; a fixture elsewhere tells its location itself.
std::unique_ptr<Project> CreateShow(std::size_t headCount) {
    auto project = Project::Create();
    const std::size_t trussCount = headCount / HeadsPerTruss;
    const auto rowLength = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(trussCount))));
    std::vector<Vector3f> trussPlaces;
    for (std::size_t index = 0; index < trussCount; ++index) {
        auto truss = Truss::Create(project.get());
        truss->Type.Store(TrussTypes::RectangularSection);
        truss->SectionLength.Store(8);
        truss->Weight.Store(40);
        truss->Unit.Store(index % 4 == 0 ? String::FromUInt(static_cast<std::uint32_t>(index)) : String::Empty);
        const Vector3f place(static_cast<float>(index % rowLength) * 10, static_cast<float>(index / rowLength) * 4, 6);
        truss->Transformation.Store(Matrix4f::Translation(place));
        trussPlaces.push_back(place);
        project->Selectables.AddWithoutUndo(std::move(truss));
    }

    Universe* universe = nullptr;
    for (std::size_t index = 0; index < headCount; ++index) {
        if (index % HeadsPerUniverse == 0)
            universe = &project->Universes.AddWithoutUndo(std::make_unique<Universe>(project.get()));
        auto head = Tools::Fixtures::CreateMovingHead(project.get());
        head->Channel.Store(static_cast<std::int32_t>(headCount - index));
        head->Circuit.Store(String::FromUInt(static_cast<std::uint32_t>(index % 97)));
        if (index % 3 == 0)
            head->LabelText.Store(String("Pipe ") + String::FromUInt(static_cast<std::uint32_t>(index % 50)));
        const Vector3f place =
            trussPlaces[index / HeadsPerTruss] + Vector3f(static_cast<float>(index % HeadsPerTruss) - 4, 0, -0.3f);
        head->Transformation.Store(Matrix4f::Translation(place));
        auto& added = project->Selectables.AddWithoutUndo(std::move(head));
        added.Patch(0, universe, static_cast<std::uint16_t>(index % HeadsPerUniverse * HeadChannels), WithoutUndo);
    }
    for (std::size_t index = trussCount + headCount; index < headCount * ObjectsPerHead; ++index)
        project->Selectables.AddWithoutUndo(Static::Create(project.get()));
    return project;
}

/// A report made afresh and written, as a caller would, in milliseconds.
double TimeReport(const Project& project, ReportKinds kind) {
    auto& show = const_cast<Project&>(project);
    const auto report = Report::Create(kind, &show);
    return Benchmarks::BestOf(3, [&] {
        return Benchmarks::Milliseconds([&] {
            const WriteGuard guard(show);
            report->Update();
            benchmark::DoNotOptimize(report->WriteHTML());
        });
    });
}

} // namespace

LUMARET_BENCHMARK(plots, Reports) {
    const auto big = CreateShow(2000);
    const auto small = CreateShow(200);
    const std::pair<ReportKinds, const char*> kinds[] = {{ReportKinds::Equipment, "the equipment report"},
                                                         {ReportKinds::Fixtures, "the fixtures report"},
                                                         {ReportKinds::FrameLists, "the frame lists report"},
                                                         {ReportKinds::FixtureLocations, "the locations report"}};
    for (const auto& [kind, name] : kinds) {
        const double many = TimeReport(*big, kind);
        Benchmarks::Report(std::string(name) + " of 2,000 heads", many, "ms");
        Benchmarks::AtMost(std::string(name) + ", 2,000 heads against 200", many / TimeReport(*small, kind), 15);
    }
}

} // namespace Model::Reports
