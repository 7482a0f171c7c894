#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Project/Project.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Platform/System/Clock.h"
#include "Tests/Support/WorkerPool.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <string>

namespace Model::Base {

namespace {

struct StepCost {
    double Milliseconds = 0;
    std::uint64_t Allocations = 0;
};

/// Reads more memory than the caches hold, so that the next step finds none of its data there.
void FlushCaches() {
    static std::vector<std::uint8_t> lines(std::size_t{128} << 20);
    for (std::size_t index = 0; index < lines.size(); index += 64)
        ++lines[index];
}

/// One mechanical step, beams included, after `drive(fixture, value)` has given every fixture something to do.
template <typename Create, typename Drive>
StepCost MeasureStep(int fixtureCount, Create create, Drive drive, bool fromColdCaches = false) {
    Platform::Clock::Hold(Platform::Clock::Now());
    RealTime::Manager manager;
    const ServicesScope services({.RealTimeManager = &manager});
    const auto project = Project::Create();
    const auto prototype = create(project.get());
    std::vector<LightingFixture*> fixtures;
    for (int count = 0; count < fixtureCount; ++count)
        fixtures.push_back(&project->Selectables.AddWithoutUndo(prototype->CloneFixture(project.get())));
    manager.StepMechanics();

    StepCost cost;
    float value = 0;
    cost.Milliseconds = Benchmarks::BestOf(30, [&] {
        value += 0.02f;
        for (LightingFixture* fixture : fixtures)
            drive(*fixture, value);
        Platform::Clock::Hold(Platform::Clock::Now() + std::chrono::milliseconds(25));
        if (fromColdCaches)
            FlushCaches();

        const std::uint64_t allocations = Benchmarks::AllocationCount();
        const double milliseconds = Benchmarks::Milliseconds([&] { manager.StepMechanics(); });
        cost.Allocations += Benchmarks::AllocationCount() - allocations;
        return milliseconds;
    });
    Platform::Clock::Release();
    return cost;
}

StepCost MeasureHeads(int count, bool fromColdCaches = false) {
    const auto drive = [](LightingFixture& head, float value) {
        for (const auto feature : {FixtureFeature::Pan, FixtureFeature::Tilt, FixtureFeature::Intensity})
            head.SetFeatureValue(feature, 0, value, false, nullptr);
    };
    return MeasureStep(count, Tools::Fixtures::CreateMovingHead, drive, fromColdCaches);
}

StepCost MeasureBar(std::uint16_t cellCount) {
    const auto create = [&](Project* project) { return Tools::Fixtures::CreateLedBar(project, cellCount); };
    return MeasureStep(1, create, [&](LightingFixture& bar, float value) {
        for (std::size_t cell = 0; cell < cellCount; ++cell)
            bar.SetFeatureValue(FixtureFeature::Led1, cell, value, false, nullptr);
    });
}

} // namespace

LUMARET_BENCHMARK(lighting, MovingHeads) {
    const StepCost few = MeasureHeads(200);
    const StepCost many = MeasureHeads(2000);
    Benchmarks::AtMost("A step of 2,000 moving heads with their beams", many.Milliseconds, 10, "ms");
    Benchmarks::AtMost("2,000 heads against 200", many.Milliseconds / few.Milliseconds, 12);
    Benchmarks::AtMost("Allocations", static_cast<double>(many.Allocations), 0, "");

    // What 200 heads need of memory stays in the cache between steps, and what 2,000 need does not.
    Benchmarks::Report("2,000 heads against 200, both from cold caches",
                       MeasureHeads(2000, true).Milliseconds / MeasureHeads(200, true).Milliseconds, "x");

    // As the program has it, with a worker for each processor, up to the pool's limit.
    const Tests::WorkerPool pool;
    const StepCost shared = MeasureHeads(2000);
    Benchmarks::Report("A step of 2,000 moving heads shared with " +
                           std::to_string(Core::Concurrency::WorkerThread::GetWorkerCount()) + " workers",
                       shared.Milliseconds, "ms");
    Benchmarks::AtMost("Allocations of the shared step", static_cast<double>(shared.Allocations), 0, "");
}

LUMARET_BENCHMARK(lighting, Cells) {
    Benchmarks::AtMost("A bar of 512 cells against one of 51",
                       MeasureBar(512).Milliseconds / MeasureBar(51).Milliseconds, 12);
}

} // namespace Model::Base
