/*
 * Times the way of DMX levels into the mechanics of moving heads, as far as the snapshot of their
 * state. A show patches heads of 16 channels onto as many universes as they need. A cycle then
 * writes the same levels to each universe, moves the held clock on and steps the real-time
 * manager. One benchmark sets changed packets against unchanged ones and counts allocations, the
 * other sets 200 heads against 2,000. Both hold the platform clock before they build a show,
 * because a cycle counts on from the time it reads there.
 */
#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Platform/System/Clock.h"

namespace Model::Base {

namespace {

using RealTime::CommandMode;
using RealTime::Control;
using Parameter = FixtureControllerParameter;

constexpr std::uint16_t HeadChannels = 16;
// The 512 channels of a DMX universe make room for 32 heads.
constexpr std::size_t HeadsPerUniverse = Universe::ChannelCount / HeadChannels;
constexpr std::uint16_t AxisChannels = 4;

/// Pan and tilt in 16 bits, and then twelve other channels.
FixtureControllerMode MakeHeadMode() {
    FixtureControllerMode mode({}, "Standard");
    const auto command = [](Control code, CommandMode controlMode, std::uint16_t dmxTo) {
        return std::vector<FixtureControllerCommand>{
            {RealTime::MechanicalCommand::For(code, controlMode), 0, dmxTo, 0, 1}};
    };
    for (const Control code : {Control::Pan, Control::Tilt}) {
        // The fine channel directly follows its coarse one, so its index is the size before the
        // coarse one is added, plus one: 1 for pan and 3 for tilt.
        const auto lowByte = static_cast<std::int16_t>(mode.Parameters.size() + 1);
        mode.Parameters.emplace_back("Coarse", Parameter::Types::SixteenBit, lowByte,
                                     command(code, CommandMode::Position, 65535));
        mode.Parameters.emplace_back("Fine");
    }
    using enum Control;
    // Twelve controls of one channel each, which with the four channels of pan and tilt make up
    // HeadChannels. With one more, neighbouring heads would overlap, as Show patches them 16
    // channels apart.
    for (const Control code : {MasterIntensity, Led1, Led2, Led3, Iris, Zoom, Focus, Frost, CyanFlag, MagentaFlag,
                               YellowFlag, FramingRotation})
        mode.Parameters.emplace_back("Other", Parameter::Types::EightBit, Parameter::NoLowByte,
                                     command(code, CommandMode::DirectColor, 255));
    return mode;
}

/// A moving head without its beams: it goes as far as the snapshot.
class BeamlessHead final : public Fixture {
public:
    explicit BeamlessHead(Project* project)
        : Fixture(FixtureKinds::LightingFixture, PlotAdjustable::Yes, project, 0x990000) {
        RealTime::MechanicalParameters parameters(1, 1, 2, 1);
        parameters.Emitters[0].LedFlags = RealTime::MechanicalParameters::EmitterParameters::RgbSlots;
        GetMechanical().SetParameters(parameters);
        AddController({MakeHeadMode()});
    }

private:
    void OnMechanicsChanged(RealTime::Mechanical& mechanical) override { mechanical.GetState(false, m_state); }

    RealTime::MechanicalState m_state;
};

class Show {
public:
    explicit Show(std::size_t headCount) {
        Universe* universe = nullptr;
        for (std::size_t index = 0; index < headCount; ++index) {
            // Heads 0 to 31 share the first universe. Head 32 opens the second at channel offset
            // 0, and head 33 follows at offset 16.
            if (index % HeadsPerUniverse == 0)
                universe = &m_project->Universes.AddWithoutUndo(std::make_unique<Universe>(m_project.get()));
            auto& head = m_project->Selectables.AddWithoutUndo(std::make_unique<BeamlessHead>(m_project.get()));
            head.Patch(0, universe, static_cast<std::uint16_t>(index % HeadsPerUniverse * HeadChannels), WithoutUndo);
        }
        m_levels.fill(128);
        // A long first step outside the figures, which gives the heads time to reach the levels
        // they start with.
        Cycle(std::chrono::seconds(10));
    }

    /// Sends every head somewhere else.
    void Refocus() {
        // Only the axes move: channel 16 is the second head's first and goes up by 5, while
        // channel 20 is its fifth and stays as it is.
        for (std::size_t channel = 0; channel < m_levels.size(); ++channel)
            m_levels[channel] += channel % HeadChannels < AxisChannels ? 5 : 0;
    }

    /// A packet for each universe, and then one step. Returns the milliseconds that it took.
    double Cycle(std::chrono::milliseconds step = std::chrono::milliseconds(25)) {
        return Measure([](auto&& work) { return Benchmarks::Milliseconds(work); }, step);
    }

    /// The same from cold caches.
    double ColdCycle() {
        return Measure([](auto&& work) { return Benchmarks::FromColdCaches(work); }, std::chrono::milliseconds(25));
    }

private:
    template <typename Clock>
    double Measure(Clock clock, std::chrono::milliseconds step) {
        // The clock times the decoding in all universes together with the one step that follows.
        return clock([&] {
            for (Universe& universe : m_project->Universes) {
                universe.SetLiveLevels(0, m_levels);
                universe.UpdateLevels(true);
            }
            // A held clock stands still, so each cycle has to move it on itself. The mechanics
            // then see exactly `step` go by, however long the work really takes.
            Platform::Clock::Hold(Platform::Clock::Now() + step);
            m_manager.StepMechanics();
        });
    }

    // The manager comes before the scope that points to it, and both before the project, so the
    // project is created with the services in place and destroyed before they go.
    RealTime::Manager m_manager;
    ServicesScope m_services{{.RealTimeManager = &m_manager}};
    std::unique_ptr<Project> m_project = Project::Create();
    Universe::Levels m_levels{};
};

struct ShowCost {
    double Moving;
    double Unchanged;
    std::uint64_t Allocations;
};

ShowCost MeasureShow(std::size_t headCount) {
    Show show(headCount);
    // Counted from after the show is built, so that only the cycles have to do without
    // allocations.
    const std::uint64_t allocations = Benchmarks::AllocationCount();
    const double moving = Benchmarks::BestOf(20, [&] {
        show.Refocus();
        return show.Cycle();
    });
    // The levels stay the same here, and ten seconds let the heads finish their last move, so the
    // cycles after it measure packets that change nothing.
    show.Cycle(std::chrono::seconds(10));
    const double unchanged = Benchmarks::BestOf(20, [&] { return show.Cycle(); });
    return {moving, unchanged, Benchmarks::AllocationCount() - allocations};
}

} // namespace

LUMARET_BENCHMARK(realtime, DmxToMechanics) {
    Platform::Clock::Hold(Platform::Clock::Now());
    const ShowCost many = MeasureShow(2000);
    Platform::Clock::Release();

    Benchmarks::AtMost("Decoding and moving 2,000 heads", many.Moving, 5, "ms");
    // If a cycle of changed packets takes 4 ms, one of unchanged packets may take 0.4 ms.
    Benchmarks::AtMost("Unchanged packets against changed ones", many.Unchanged / many.Moving, 0.1);
    Benchmarks::AtMost("Allocations", static_cast<double>(many.Allocations), 0, "");
}

LUMARET_GROWTH(realtime, DmxToMechanicsGrowth) {
    Platform::Clock::Hold(Platform::Clock::Now());
    // The show is built once for a count and shared by its runs. Refocusing comes before the timed
    // cycle, so it is not part of the figure.
    const auto prepare = [](int count) {
        return [show = std::make_shared<Show>(count)] {
            show->Refocus();
            return show->ColdCycle();
        };
    };
    Benchmarks::Growth("Decoding and moving heads", {200, 2000, "head", "heads"}, prepare, 12, 20);
    Platform::Clock::Release();
}

} // namespace Model::Base
