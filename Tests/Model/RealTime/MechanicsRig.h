#pragma once

#include "Model/RealTime/Manager.h"
#include "Model/RealTime/Mechanical.h"
#include "Tests/Support/SteppedClock.h"
#include "Tests/Support/VectorMatchers.h"

namespace Model::RealTime {

/// One registered fixture on a stepped clock, with a cell, an RGB emitter, a wheel of eight slots and an axis.
class MechanicsRig : public testing::Test, private MechanicalHandler {
protected:
    using Mode = CommandMode;

    MechanicsRig() {
        m_parameters.Emitters[0].LedFlags = MechanicalParameters::EmitterParameters::RgbSlots;
        m_parameters.Wheels[0] = {.SlotCount = 8, .FullWheel = {0.2f, 4}, .FullTurn = {1, 10}};
        Build();
        m_mechanical.Register();
    }

    /// Starts afresh with the parameters as they are now.
    void Build() {
        m_mechanical.SetParameters(m_parameters);
        m_mechanical.Reset();
    }

    ControlResult Send(Control code, float value, Mode mode = Mode::None) {
        return m_mechanical.ApplyControl(MechanicalCommand::For(code, mode), value);
    }

    static MechanicalCommand Latching(Control code, Mode mode = Mode::None) {
        MechanicalCommand command = MechanicalCommand::For(code, mode);
        command.Latch = true;
        return command;
    }

    /// Lets the time pass in cycles of at most 25 ms, and returns what the handler has last fetched.
    const MechanicalState& After(int milliseconds) {
        do {
            const int cycle = std::min(milliseconds, 25);
            m_clock.Step(std::chrono::milliseconds(cycle));
            m_manager.StepMechanics();
            milliseconds -= cycle;
        } while (milliseconds > 0);
        return m_state;
    }

    const MechanicalState::CellState& CellAfter(int milliseconds = 25) { return After(milliseconds).Cells.at(0); }

    Tests::SteppedClock m_clock;
    Manager m_manager;
    MechanicalParameters m_parameters{1, 1, 1, 1, 2};
    Mechanical m_mechanical{&m_manager, *this};
    MechanicalState m_state;
    bool m_invertColorMix = false;
    int m_calls = 0;

private:
    void OnMechanicsChanged(Mechanical& mechanical) override {
        ++m_calls;
        mechanical.GetState(m_invertColorMix, m_state);
    }
};

} // namespace Model::RealTime
