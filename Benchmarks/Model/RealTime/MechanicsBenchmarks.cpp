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
    void OnMechanicsChanged(Mechanical&) override { m_mechanical.GetState(false, m_state); }

    MechanicalState m_state;
    Mechanical m_mechanical;
};

struct CycleCost {
    double Milliseconds;
    std::uint64_t Allocations;
};

/// One cycle in which every head gets a new value of each control, moves and is evaluated.
CycleCost MeasureCycle(int headCount, std::initializer_list<Control> controls, CommandMode mode) {
    Platform::Clock::Hold(Platform::Clock::Now());
    Manager manager;
    std::deque<Head> heads;
    for (int i = 0; i < headCount; ++i)
        heads.emplace_back(manager);
    manager.StepMechanics();

    float value = 0;
    const std::uint64_t allocations = Benchmarks::AllocationCount();
    const double milliseconds = Benchmarks::BestOf(20, [&] {
        value += 0.01f;
        return Benchmarks::Milliseconds([&] {
            for (Head& head : heads) {
                for (const Control control : controls)
                    head.Send(control, mode, value);
            }
            Platform::Clock::Hold(Platform::Clock::Now() + std::chrono::milliseconds(25));
            manager.StepMechanics();
        });
    });
    Platform::Clock::Release();
    return {milliseconds, Benchmarks::AllocationCount() - allocations};
}

} // namespace

LUMARET_BENCHMARK(realtime, Mechanics) {
    const CycleCost few = MeasureCycle(200, {Control::Pan, Control::Tilt}, CommandMode::Position);
    const CycleCost many = MeasureCycle(2000, {Control::Pan, Control::Tilt}, CommandMode::Position);
    Benchmarks::AtMost("A cycle of 2,000 moving heads", many.Milliseconds, 5, "ms");
    Benchmarks::AtMost("2,000 heads against 200", many.Milliseconds / few.Milliseconds, 12);
    Benchmarks::AtMost("Allocations", static_cast<double>(many.Allocations), 0, "");

    const CycleCost fade = MeasureCycle(2000, {Control::Led2, Control::Led3}, CommandMode::DirectColor);
    Benchmarks::Report("A cycle of 2,000 colour fades", fade.Milliseconds, "ms");
}

} // namespace Model::RealTime
