#pragma once

#include "Model/Base/Lighting/Beams/LightBeam.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/SteppedClock.h"

namespace Tests {

/// Mechanics that move only when the test steps them.
struct SteppedMechanics {
    SteppedClock Clock;
    Model::RealTime::Manager Manager;
    Model::ServicesScope Services{{.RealTimeManager = &Manager}};
};

/// A project with one universe, whose fixtures follow the levels that the test sends.
class RigTest : protected SteppedMechanics, public ProjectTest {
protected:
    using Levels = std::initializer_list<std::pair<std::size_t, int>>;

    /// Adds a fixture unpatched, and lets it come to rest.
    template <typename Fixture>
    Fixture& Hang(std::unique_ptr<Fixture> fixture) {
        Fixture& hung = project.Selectables.AddWithoutUndo(std::move(fixture));
        Settle();
        return hung;
    }

    /// Adds a fixture as channel 1 at the first address.
    template <typename Fixture>
    Fixture& Rig(std::unique_ptr<Fixture> fixture) {
        Fixture& rigged = Hang(std::move(fixture));
        rigged.Patch(1, &universe, 0, Model::Base::WithoutUndo);
        return rigged;
    }

    /// Lets five seconds pass.
    void Settle() {
        for (int step = 0; step < 200; ++step) {
            Clock.Step(std::chrono::milliseconds(25));
            Manager.StepMechanics();
        }
    }

    /// Sets channels, counted from 0, and lets the rig settle.
    void Send(Levels levels) {
        for (const auto& [channel, level] : levels)
            ReceiveLevels(universe, channel, {static_cast<std::uint8_t>(level)});
        Settle();
    }

    /// What a renderer would get.
    static Model::Base::LightBeam::State StateOf(const Model::Base::LightingFixture& fixture, std::size_t beam = 0) {
        Model::Base::LightBeam::State state;
        fixture.GetBeams()[beam]->GetState(state);
        return state;
    }

    static Model::Base::LightBeamRealTimeParameters BeamOf(const Model::Base::LightingFixture& fixture,
                                                           std::size_t beam = 0) {
        return StateOf(fixture, beam).Parameters;
    }

    static Vector3f DirectionOf(const Model::Base::LightingFixture& fixture) {
        const auto state = StateOf(fixture);
        return state.Parameters.Transform.TransformDirection(state.Direction);
    }

    static Vector3f OriginOf(const Model::Base::LightingFixture& fixture) {
        const auto state = StateOf(fixture);
        return state.Origin * state.Parameters.Transform;
    }

    Model::Base::Universe& universe = AddUniverse(project, 1);
};

} // namespace Tests
