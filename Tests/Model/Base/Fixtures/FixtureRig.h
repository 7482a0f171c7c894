/*
 * Provides the bench on which fixtures are tested: a project with a universe, a minimal fixture
 * and a clock that stands still between steps. A test patches a fixture, sends levels to the
 * universe and reads targets at once, or steps the simulation and reads the state that the fixture
 * recorded when its mechanics announced a change. Short helpers build the commands and channels of
 * a controller mode.
 */
#pragma once

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/RealTime/Manager.h"
#include "Tests/Support/Model/LiveInput.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/SteppedClock.h"

namespace Model::Base {

using RealTime::CommandMode;
using RealTime::Control;
using RealTime::MechanicalCommand;
using Parameter = FixtureControllerParameter;
using Mode = FixtureControllerMode;

struct Span {
    float From;
    float To;
};

// By default the whole 8-bit range maps to 0 to 1. Values may fall as levels rise: {100, 200} with
// {1, 0} gives 1 at level 100 and 0 at 200.
inline FixtureControllerCommand Command(const MechanicalCommand& request, Span dmx = {0, 255}, Span values = {0, 1}) {
    return {request, static_cast<std::uint16_t>(dmx.From), static_cast<std::uint16_t>(dmx.To), values.From, values.To};
}

inline Parameter EightBit(std::vector<FixtureControllerCommand> commands) {
    return Parameter("Channel", Parameter::Types::EightBit, Parameter::NoLowByte, std::move(commands));
}

inline constexpr auto Dimmer = MechanicalCommand::For(Control::Intensity, CommandMode::DirectColor);
inline constexpr auto Pan = MechanicalCommand::For(Control::Pan, CommandMode::Position);

// The first channel is the high byte and names index 1 as its low byte. The second has no command
// of its own.
inline std::vector<Parameter> SixteenBitPan() {
    return {Parameter("Pan", Parameter::Types::SixteenBit, 1, {Command(Pan, {0, 65535})}), Parameter("Pan fine")};
}

/// The least that a fixture can be: one cell, one wheel and one axis, and a count of what happens to it.
class PlainFixture final : public Fixture {
public:
    explicit PlainFixture(Project* project)
        : Fixture(FixtureKinds::LightingShape, PlotAdjustable::Yes, project, 0x990000) {
        RealTime::MechanicalParameters parameters(1, 1, 1, 1);
        parameters.Wheels[0] = {.SlotCount = 8, .FullWheel = {1, 2}, .FullTurn = {1, 2}};
        GetMechanical().SetParameters(parameters);
    }

    // Counts each command before passing it on, so tests can tell whether a channel was decoded
    // again even if its value stayed the same.
    RealTime::ControlResult ApplyControlValue(const FixtureControllerCommand& command, std::uint16_t value) override {
        ++Commands;
        return Fixture::ApplyControlValue(command, value);
    }
    void ClearRealTimeState() override { ++Clearings; }
    // The ranges set the units of the summed-up set: a zoom from 10 to 50 and a strobe from 1 to
    // 11.
    void BuildControlSet(FixtureControlSet& set) const override { AddControllersTo(set, {{10, 50}, {1, 11}}); }

    FixtureController& Controller(std::size_t index = 0) const { return *Controllers.GetAt(index); }
    // Throws if the fixture lacks the feature, which fails the test instead of comparing with a
    // made-up value.
    float Target(Feature feature) const { return GetMechanicalValue(feature, 0).value(); }

    RealTime::MechanicalState State;
    std::atomic<int> Commands = 0;
    int Updates = 0;
    int Clearings = 0;

private:
    void OnMechanicsChanged(RealTime::Mechanical& mechanical) override {
        mechanical.GetState(false, State);
        ++Updates;
    }
};

class SteppedSimulation : public Tests::LiveInput {
protected:
    void Step(int milliseconds) {
        // The clock moves first, so that both simulations see the new time.
        clock.Step(std::chrono::milliseconds(milliseconds));
        manager.StepMechanics();
        manager.StepParticleSystems();
    }

    Tests::SteppedClock clock;
    RealTime::Manager manager;

private:
    // Declared last, so the manager exists before the services point to it and outlives them. The
    // communication manager already in place is passed on unchanged.
    ServicesScope m_services{{.CommunicationManager = GetServices().CommunicationManager, .RealTimeManager = &manager}};
};

/// A project with one unlinked universe, whose simulation moves only in `Step`.
class FixtureRig : public SteppedSimulation, public Tests::ProjectTest {
protected:
    PlainFixture& AddPatched(std::vector<Parameter> parameters, std::uint16_t start = 0) {
        // The fixture joins the project before it gets its mode and patch, and the project owns
        // it; the returned reference ends with its removal.
        auto& fixture = project.Selectables.AddWithoutUndo(std::make_unique<PlainFixture>(&project));
        fixture.AddController({Mode({}, "Standard", std::move(parameters))});
        fixture.Patch(1, &universe, start, WithoutUndo);
        return fixture;
    }

    void Receive(const std::vector<std::uint8_t>& levels, std::size_t start = 0) {
        Tests::ReceiveLevels(universe, start, levels);
    }

    // Converts to int so that failures print numbers and not characters. The count must not exceed
    // the number of output levels.
    std::vector<int> Output(std::size_t count) const {
        const auto levels = universe.GetOutputLevels();
        return {levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(count)};
    }

    Universe& universe = Tests::AddUniverse(project, 1);
};

} // namespace Model::Base
