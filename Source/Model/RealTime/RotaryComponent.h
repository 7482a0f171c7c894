#pragma once

#include "Model/RealTime/MechanicalComponent.h"
#include "Model/RealTime/MechanicalParameters.h"

namespace Model::RealTime {

/// A component that turns: it can take the shorter way round to its target, or spin without end.
struct RotaryComponent : MechanicalComponent {
    CommandMode Mode = CommandMode::Position;
    CommandMode Direction = CommandMode::Forward;
    float WrapLength = 0;  ///< Where positions come round to 0, unless it is `Linear`.
    float SpinModulus = 0; ///< Where a spin comes round to 0.
    bool Linear = false;

    void SetMechanism(float minimumTime, float wrapLength, float spinModulus, bool linear);
    ControlResult SetMode(CommandMode mode, MechanicalStep& step);
    ControlResult SetDirection(CommandMode direction);

    /// Sets the target, if the component is in `mode`.
    ControlResult SetPosition(CommandMode mode, float position, bool latch, MechanicalStep& step);

    /// Sets the speed, if the component is in `mode`: `length` takes the slow time at level 0 and the fast time at 1.
    /// Level -1 holds.
    ControlResult SetSpeedLevel(CommandMode mode, float level, float length, MechanicalParameters::TravelTimes times,
                                MechanicalStep& step);

    void Advance(MechanicalStep& step) {
        if (Mode == CommandMode::Spin)
            Spin(step);
        else if (Current != Target)
            Travel(step, Linear ? 0 : WrapLength);
        LastAdvance = step.Time;
    }

    /// Also back to positioning, and forward.
    void Reset(float value);

private:
    void Spin(MechanicalStep& step);
};

} // namespace Model::RealTime
