#pragma once

#include "Model/RealTime/Stamp.h"

namespace Model::RealTime {

/// The moment at which components are commanded or advanced, and what came of it.
struct MechanicalStep {
    Stamp Time = 0;
    bool Immediate = false; ///< Moves end at once.
    bool Moving = false;    ///< Set when something must be advanced again.
    bool Changed = false;   ///< Set when the snapshot may differ.
};

/// One value that travels to its target no faster than its motor, its speed and its fade time allow.
struct MechanicalComponent {
    /// The `Speed` that stops a component where it is.
    static constexpr float HoldSpeed = -1;

    float Current = 0;
    float Target = 0;
    float MinimumTime = 0; ///< Seconds for one unit at full speed. With 0 it jumps, whatever the limits below.
    float Speed = 0;       ///< Units a second; 0 is no limit, and below 0 holds.
    float FadeTime = 0;    ///< Seconds that a move takes; overrides the speed unless it is 0.
    float FadeRate = 0;    ///< Units a second that give the present move its fade time.
    Stamp LastAdvance = 0;
    bool Latched = false; ///< Only latching commands get through.

    void SetTarget(float value, bool latch, MechanicalStep& step);

    /// Ends any fade.
    void SetSpeed(float speed, MechanicalStep& step);
    void SetFadeTime(float seconds);

    void Advance(MechanicalStep& step) {
        if (Current != Target)
            Travel(step, 0);
        LastAdvance = step.Time;
    }

    /// At rest at `value`, unlatched and without limits.
    void Reset(float value);

protected:
    /// Goes towards the target, by the shorter way round if there is a `wrapLength`.
    void Travel(MechanicalStep& step, float wrapLength);

    /// In units a second: the motor's rate, or `limit` if that is set and lower. 0 is instant.
    float LimitRate(float limit) const;
    float DistanceAt(float rate, Stamp time) const { return static_cast<float>(time - LastAdvance) * rate / 1000; }
};

} // namespace Model::RealTime
