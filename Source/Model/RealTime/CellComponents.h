#pragma once

#include "Model/RealTime/EmitterComponents.h"
#include "Model/RealTime/MechanicalState.h"

namespace Model::RealTime {

/// One separately driven light of a fixture. Two emitters share it: the brighter wins, and both shutters count.
struct CellComponents {
    MechanicalComponent Intensity;
    std::array<EmitterComponents, 2> Emitters;

    static bool Handles(Control code) { return code == Control::CellIntensity || EmitterComponents::Handles(code); }

    void Initialize(const MechanicalParameters::CellParameters& cell, const MechanicalParameters& parameters);
    void Reset(const MechanicalParameters::CellParameters& cell);
    ControlResult Apply(const MechanicalCommand& command, float value, std::uint32_t fixturePhase,
                        MechanicalStep& step);
    void Release(const MechanicalCommand& command, const MechanicalParameters::CellParameters& cell,
                 MechanicalStep& step);
    void Advance(MechanicalStep& step);

    /// Everything but the colour.
    MechanicalState::CellState Evaluate() const;
    Vector3f EvaluateColor(const MechanicalParameters::EmitterParameters& emitter,
                           const MechanicalColorimetry& colorimetry, bool invertColorMix) const;
};

} // namespace Model::RealTime
