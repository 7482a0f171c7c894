/*
 * Moves one value towards its target by the time that has passed since it was last advanced.
 * Setters work out the rate and flag the step as moving; Travel then covers the distance and flags
 * it again until the target is reached.
 */
#include "Model/RealTime/MechanicalComponent.h"

#include <algorithm>
#include <cmath>

namespace Model::RealTime {

void MechanicalComponent::SetTarget(float value, bool latch, MechanicalStep& step) {
    if (Latched && !latch)
        return;
    // A component at rest may carry an old stamp, and without a new one the first advance would
    // count the whole rest as travel.
    if (Current == Target)
        LastAdvance = step.Time;
    Latched = latch;
    if (value == Target)
        return;

    Target = value;
    if (FadeTime != 0)
        FadeRate = std::abs(Target - Current) / FadeTime;
    step.Moving = true;
}

void MechanicalComponent::SetSpeed(float speed, MechanicalStep& step) {
    // Nothing advances a held component, so its move has to be started again.
    if (Speed < 0 && Current != Target) {
        LastAdvance = step.Time;
        step.Moving = true;
    }
    Speed = speed;
    FadeTime = 0;
}

void MechanicalComponent::SetFadeTime(float seconds) {
    if (seconds != FadeTime && seconds != 0)
        FadeRate = std::abs(Target - Current) / seconds;
    FadeTime = seconds;
}

void MechanicalComponent::Reset(float value) {
    Current = Target = value;
    Speed = FadeTime = 0;
    Latched = false;
}

// A negative limit passes through as the lower value, which is how a hold reaches Travel. With a
// MinimumTime of 0.5 the full rate is 2, so a limit of 3 gives 2.
float MechanicalComponent::LimitRate(float limit) const {
    const float fullRate = MinimumTime != 0 ? 1 / MinimumTime : 0;
    return limit != 0 ? std::min(limit, fullRate) : fullRate;
}

void MechanicalComponent::Travel(MechanicalStep& step, float wrapLength) {
    const bool instant = step.Immediate || (FadeTime != 0 && FadeRate == 0);
    const float rate = instant ? 0 : LimitRate(FadeTime != 0 ? FadeRate : Speed);
    if (rate < 0)
        return;

    step.Changed = true;
    const float distance = DistanceAt(rate, step.Time);
    const float remaining = std::abs(Target - Current);
    if (rate == 0 || !(distance < remaining)) {
        Current = Target;
        return;
    }

    step.Moving = true;
    if (wrapLength == 0) {
        Current += std::copysign(distance, Target - Current);
        return;
    }

    // With a wrapLength of 360, going from 350 to 10 leaves 340, more than half, so it goes
    // upward: 15 further is 365, which wraps to 5.
    const bool upward = Target > Current ? remaining < wrapLength / 2 : remaining > wrapLength / 2;
    Current += upward ? distance : -distance;
    if (upward && Current > wrapLength)
        Current -= wrapLength;
    else if (!upward && Current < 0)
        Current += wrapLength;
}

} // namespace Model::RealTime
