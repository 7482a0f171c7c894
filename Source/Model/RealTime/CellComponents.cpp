/*
 * Runs one light of a fixture: an intensity of its own and two emitters that share its output.
 * Apply sends a command to that intensity or to the emitter the command selects, Advance moves all
 * of them on by one step, and the two evaluations read where they stand. Initialize sets lags and
 * strobe limits while Reset sets values and colour modes, so neither replaces the other.
 */
#include "Model/RealTime/CellComponents.h"

namespace Model::RealTime {

void CellComponents::Initialize(const MechanicalParameters::CellParameters& cell,
                                const MechanicalParameters& parameters) {
    // A lamp of 1000 W takes 0.07 s from dark to full, one of 500 W takes 0.035 s. The lag stays 0
    // if the emitter is not incandescent or its index lies past the list.
    constexpr float LagPerKilowatt = 0.07f;

    float lampLag = 0;
    if (cell.EmitterIndex < parameters.Emitters.size() && parameters.Emitters[cell.EmitterIndex].Incandescent)
        lampLag = parameters.Emitters[cell.EmitterIndex].LampPower * LagPerKilowatt / 1000;

    Intensity.MinimumTime = lampLag;
    for (EmitterComponents& emitter : Emitters)
        emitter.Initialize(lampLag, parameters.Strobe);
}

void CellComponents::Reset(const MechanicalParameters::CellParameters& cell) {
    // This level multiplies the light of both emitters, so it rests at 1. At 0, a fixture without
    // a channel for it would stay dark.
    Intensity.Reset(1);
    for (std::size_t i = 0; i < Emitters.size(); ++i)
        Emitters[i].Reset(cell.DefaultModes[i]);
}

ControlResult CellComponents::Apply(const MechanicalCommand& command, float value, std::uint32_t fixturePhase,
                                    MechanicalStep& step) {
    if (command.Code == Control::CellIntensity) {
        Intensity.SetTarget(value, command.Latch, step);
        return ControlResult::Applied;
    }
    if (command.Selector >= Emitters.size())
        return ControlResult::Missed;

    const ControlResult result = Emitters[command.Selector].Apply(command, value, fixturePhase, step);
    EmitterComponents& first = Emitters.front();
    // The first emitter's shutter is retriggered whichever emitter the command selects. Without a
    // latch, the command must belong to the first emitter's colour mode.
    if (command.Code == Control::Intensity && (command.Latch || command.ControlMode == first.GetColorMode()))
        first.GetShutter().Retrigger(command.Latch, step);
    return result;
}

void CellComponents::Release(const MechanicalCommand& command, const MechanicalParameters::CellParameters& cell,
                             MechanicalStep& step) {
    // Only the latch falls here; the target is left as it is.
    if (command.Code == Control::CellIntensity)
        Intensity.Latched = false;
    else if (command.Selector < Emitters.size())
        Emitters[command.Selector].Release(command, cell.DefaultModes[command.Selector], step);
}

void CellComponents::Advance(MechanicalStep& step) {
    Intensity.Advance(step);
    for (EmitterComponents& emitter : Emitters)
        emitter.Advance(step);
}

MechanicalState::CellState CellComponents::Evaluate() const {
    using CellState = MechanicalState::CellState;
    constexpr std::uint32_t ExposureMilliseconds = 40;

    const auto& [first, second] = Emitters;
    const ShutterComponent& shutter = first.GetShutter();
    CellState state;
    state.ShutterClosure =
        CombineClosures(second.GetShutter().GetAverage(ExposureMilliseconds), shutter.GetAverage(ExposureMilliseconds));
    // The levels and the strobe indicator describe the first emitter. The second counts here only
    // through its shutter.
    first.GetIntensityLevels(state.MasterIntensity, state.Intensity, state.Leds);

    // The indicator is a rate while the shutter strobes and a marker otherwise. Current is the
    // closure, so a shutter at 0.1 already reads as closed.
    if (shutter.IsStrobing())
        state.StrobeIndicator = shutter.GetRate();
    else
        state.StrobeIndicator = shutter.Current > 0 ? CellState::ShutterClosed : CellState::ShutterOpen;
    return state;
}

Vector3f CellComponents::EvaluateColor(const MechanicalParameters::EmitterParameters& emitter,
                                       const MechanicalColorimetry& colorimetry, bool invertColorMix) const {
    const auto& [first, second] = Emitters;
    // Most fixtures never drive the second emitter, whose idle channels would invert to full white.
    const Vector3f secondLight = second.Evaluate(emitter, colorimetry, invertColorMix && second.IsDriven());
    // Scaling after Max dims both emitters alike and leaves the choice between them unchanged.
    const Vector3f light = Max(first.Evaluate(emitter, colorimetry, invertColorMix), secondLight) * Intensity.Current;

    // Colours come from files, and one that is not a number would spread through the whole picture.
    return light.IsFinite() ? light : Vector3f();
}

} // namespace Model::RealTime
