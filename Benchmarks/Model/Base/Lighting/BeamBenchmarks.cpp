/*
 * Times one step of the mechanics with the beams of the fixtures that it moves. A set of cloned
 * fixtures gets a new value before each step, then the held clock goes on by 25 ms and the manager
 * steps, with only that last part timed and checked for allocations. Moving heads are measured
 * with and without a worker pool and for growth in their number, and an LED bar for growth in its
 * cells. The clock has to be held for as long as steps are taken.
 */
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

/// Copies of a fixture, each given something to do by `drive(fixture, value)` before every mechanical step.
template <typename Drive>
class Steps {
public:
    template <typename Create>
    Steps(int fixtureCount, Create create, Drive drive) : m_drive(drive) {
        // The prototype serves only for cloning: it is not added to the project, so it is not
        // among the fixtures that are driven.
        const auto prototype = create(m_project.get());
        for (int count = 0; count < fixtureCount; ++count)
            m_fixtures.push_back(&m_project->Selectables.AddWithoutUndo(prototype->CloneFixture(m_project.get())));
        // The first step after the fixtures are added is taken here, so neither its time nor its
        // allocations count.
        m_manager.StepMechanics();
    }

    /// One step, beams included, in milliseconds.
    template <typename Clock>
    double Step(Clock clock) {
        // The value differs from that of the step before, so no step finds its fixtures unchanged.
        // The first step drives 0.02, and the thirtieth about 0.6.
        m_value += 0.02f;
        for (LightingFixture* fixture : m_fixtures)
            m_drive(*fixture, m_value);
        Platform::Clock::Hold(Platform::Clock::Now() + std::chrono::milliseconds(25));
        // The count is read after the fixtures are driven, so what the driving allocates is left
        // out, as is its time.
        const std::uint64_t allocations = Benchmarks::AllocationCount();
        const double milliseconds = clock([&] { m_manager.StepMechanics(); });
        // Adds up over all steps, so one allocation in any of them shows in the total.
        m_allocations += Benchmarks::AllocationCount() - allocations;
        return milliseconds;
    }

    double Step() {
        return Step([](auto&& work) { return Benchmarks::Milliseconds(work); });
    }
    double ColdStep() {
        return Step([](auto&& work) { return Benchmarks::FromColdCaches(work); });
    }

    std::uint64_t Allocations() const { return m_allocations; }

private:
    // The order matters: the scope points to the manager, and the project is created while the
    // scope is in place and destroyed before it.
    RealTime::Manager m_manager;
    ServicesScope m_services{{.RealTimeManager = &m_manager}};
    std::unique_ptr<Project> m_project = Project::Create();
    std::vector<LightingFixture*> m_fixtures;
    Drive m_drive;
    float m_value = 0;
    std::uint64_t m_allocations = 0;
};

void DriveHead(LightingFixture& head, float value) {
    for (const auto feature : {FixtureFeature::Pan, FixtureFeature::Tilt, FixtureFeature::Intensity})
        head.SetFeatureValue(feature, 0, value, false, nullptr);
}

auto MovingHeads(int count) {
    return std::make_shared<Steps<decltype(&DriveHead)>>(count, Tools::Fixtures::CreateMovingHead, &DriveHead);
}

// One fixture whose work grows with its cells, unlike the heads, where the number of fixtures
// grows. Each cell is driven on its own.
auto Bar(std::uint16_t cellCount) {
    const auto create = [=](Project* project) { return Tools::Fixtures::CreateLedBar(project, cellCount); };
    const auto drive = [=](LightingFixture& bar, float value) {
        for (std::size_t cell = 0; cell < cellCount; ++cell)
            bar.SetFeatureValue(FixtureFeature::Led1, cell, value, false, nullptr);
    };
    return std::make_shared<Steps<decltype(drive)>>(1, create, drive);
}

/// Holds the clock for the benchmark's steps, each of which moves it on.
struct HeldClock {
    // Must be created before the first step, because a step adds its 25 ms to the time that the
    // clock gives.
    HeldClock() { Platform::Clock::Hold(Platform::Clock::Now()); }
    ~HeldClock() { Platform::Clock::Release(); }
};

} // namespace

LUMARET_BENCHMARK(lighting, MovingHeads) {
    const HeldClock clock;
    const auto heads = MovingHeads(2000);
    Benchmarks::AtMost("A step of 2,000 moving heads with their beams",
                       Benchmarks::BestOf(30, [&] { return heads->Step(); }), 10, "ms");
    Benchmarks::AtMost("Allocations", static_cast<double>(heads->Allocations()), 0, "");

    // As the program has it, with a worker for each processor, up to the pool's limit.
    const Tests::WorkerPool pool;
    // A second set, built once the pool exists, so its steps can use the workers while those of
    // the first set ran before there were any. Being declared after the pool, it is also destroyed
    // before it.
    const auto shared = MovingHeads(2000);
    Benchmarks::Report("A step of 2,000 moving heads shared with " +
                           std::to_string(Core::Concurrency::WorkerThread::GetWorkerCount()) + " workers",
                       Benchmarks::BestOf(30, [&] { return shared->Step(); }), "ms");
    Benchmarks::AtMost("Allocations of the shared step", static_cast<double>(shared->Allocations()), 0, "");
}

LUMARET_GROWTH(lighting, MovingHeadsGrowth) {
    const HeldClock clock;
    const Benchmarks::Sizes sizes{200, 2000, "head", "heads"};
    const auto counts = Benchmarks::Growth(
        "A step of moving heads with their beams", sizes,
        [](int count) { return [heads = MovingHeads(count)] { return heads->ColdStep(); }; }, 12, 30);
    Benchmarks::InstructionsAtMost("A step of moving heads, instructions a head", sizes, counts, 4300);
}

LUMARET_GROWTH(lighting, Cells) {
    const HeldClock clock;
    Benchmarks::Growth(
        "A step of an LED bar", {51, 512, "cell", "cells"},
        [](int count) { return [bar = Bar(static_cast<std::uint16_t>(count))] { return bar->ColdStep(); }; }, 12, 30);
}

} // namespace Model::Base
