/*
 * Measures one control cycle of many moving heads: sending each head new values, moving the clock
 * on and stepping the manager. Cycles owns the manager and its heads and is given the way to time
 * a cycle, so the same work serves both the plain figures and the growth figure. The clock has to
 * be held by a HeldClock meanwhile, so that the time between steps does not depend on how fast the
 * machine runs.
 */
#include "Benchmarks/Support/Figures.h"
#include "Model/RealTime/Manager.h"
#include "Model/RealTime/Mechanical.h"
#include "Platform/System/Clock.h"

#include <deque>

namespace Model::RealTime {

namespace {

/// A moving head with RGB LEDs and two wheels, which fetches its snapshot as a fixture does.
class Head final : private MechanicalHandler {
public:
    explicit Head(Manager& manager) : m_mechanical(&manager, *this) {
        MechanicalParameters parameters(1, 1, 2, 1);
        parameters.Emitters[0].LedFlags = MechanicalParameters::EmitterParameters::RgbSlots;
        m_mechanical.SetParameters(parameters);
        m_mechanical.Reset();
        m_mechanical.Register();
        Send(Control::Led1, CommandMode::DirectColor, 1);
    }

    void Send(Control code, CommandMode mode, float value) {
        m_mechanical.ApplyControl(MechanicalCommand::For(code, mode), value);
    }

private:
    // Runs when the mechanics report a change, so fetching the state is part of what a cycle
    // costs.
    void OnMechanicsChanged(Mechanical&) override { m_mechanical.GetState(false, m_state); }

    MechanicalState m_state;
    Mechanical m_mechanical;
};

/// Heads that are all given a new value of each control, move and are evaluated in every cycle.
class Cycles {
public:
    Cycles(int headCount, std::initializer_list<Control> controls, CommandMode mode)
        : m_controls(controls), m_mode(mode) {
        for (int i = 0; i < headCount; ++i)
            m_heads.emplace_back(m_manager);
        // Takes the first step after registration here, so that its work counts neither as time
        // nor as allocations of a cycle.
        m_manager.StepMechanics();
    }

    /// One cycle, in milliseconds.
    template <typename Clock>
    double Cycle(Clock clock) {
        // Differs in every cycle, so that no command repeats the value before it; 20 cycles take
        // it from 0 to about 0.2.
        m_value += 0.01f;
        const std::uint64_t allocations = Benchmarks::AllocationCount();
        const double milliseconds = clock([&] {
            for (Head& head : m_heads) {
                for (const Control control : m_controls)
                    head.Send(control, m_mode, m_value);
            }
            // Now gives the held time, so each cycle moves it on by exactly 25 ms, however long
            // the work took.
            Platform::Clock::Hold(Platform::Clock::Now() + std::chrono::milliseconds(25));
            m_manager.StepMechanics();
        });
        m_allocations += Benchmarks::AllocationCount() - allocations;
        return milliseconds;
    }

    // Leaves the caches as they are, unlike the growth figure, which passes a clock that flushes
    // them first.
    double Cycle() {
        return Cycle([](auto&& work) { return Benchmarks::Milliseconds(work); });
    }

    std::uint64_t Allocations() const { return m_allocations; }

private:
    // Declared before the heads, so that it is destroyed after them: each was built with a pointer
    // to it.
    Manager m_manager;
    // A deque leaves its elements in place as it grows at the end. Each head hands a reference to
    // itself to its Mechanical, which a move would leave dangling.
    std::deque<Head> m_heads;
    std::vector<Control> m_controls;
    CommandMode m_mode;
    float m_value = 0;
    std::uint64_t m_allocations = 0;
};

/// Holds the clock for the benchmark's cycles, each of which moves it on.
struct HeldClock {
    HeldClock() { Platform::Clock::Hold(Platform::Clock::Now()); }
    ~HeldClock() { Platform::Clock::Release(); }
};

} // namespace

LUMARET_BENCHMARK(realtime, Mechanics) {
    const HeldClock clock;
    Cycles moving(2000, {Control::Pan, Control::Tilt}, CommandMode::Position);
    Benchmarks::AtMost("A cycle of 2,000 moving heads", Benchmarks::BestOf(20, [&] { return moving.Cycle(); }), 5,
                       "ms");
    // The sum over all 20 cycles above, so a single allocation in any of them misses the target.
    // It has to be read after BestOf has run.
    Benchmarks::AtMost("Allocations", static_cast<double>(moving.Allocations()), 0, "");

    Cycles fading(2000, {Control::Led2, Control::Led3}, CommandMode::DirectColor);
    Benchmarks::Report("A cycle of 2,000 colour fades", Benchmarks::BestOf(20, [&] { return fading.Cycle(); }), "ms");
}

LUMARET_GROWTH(realtime, MechanicsGrowth) {
    const HeldClock clock;
    const auto prepare = [](int count) {
        return [cycles = std::make_shared<Cycles>(count, std::initializer_list{Control::Pan, Control::Tilt},
                                                  CommandMode::Position)] {
            return cycles->Cycle([](auto&& work) { return Benchmarks::FromColdCaches(work); });
        };
    };
    Benchmarks::Growth("A cycle of moving heads", {200, 2000, "head", "heads"}, prepare, 12, 20);
}

} // namespace Model::RealTime
