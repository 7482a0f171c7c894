#include "Model/RealTime/RotaryComponent.h"

#include <cmath>

namespace Model::RealTime {

void RotaryComponent::SetMechanism(float minimumTime, float wrapLength, float spinModulus, bool linear) {
    MinimumTime = minimumTime;
    WrapLength = wrapLength;
    SpinModulus = spinModulus;
    Linear = linear;
}

ControlResult RotaryComponent::SetMode(CommandMode mode, MechanicalStep& step) {
    if (mode == Mode)
        return ControlResult::Applied;

    Mode = mode;
    if (mode == CommandMode::Spin) {
        LastAdvance = step.Time;
        step.Moving = true;
    }
    return ControlResult::ModeChanged;
}

ControlResult RotaryComponent::SetDirection(CommandMode direction) {
    Direction = direction;
    return ControlResult::Applied;
}

ControlResult RotaryComponent::SetPosition(CommandMode mode, float position, bool latch, MechanicalStep& step) {
    if (mode != Mode)
        return ControlResult::Missed;
    SetTarget(position, latch, step);
    return ControlResult::Applied;
}

ControlResult RotaryComponent::SetSpeedLevel(CommandMode mode, float level, float length,
                                             MechanicalParameters::TravelTimes times, MechanicalStep& step) {
    if (mode != Mode)
        return ControlResult::Missed;
    const float seconds = times.Slow - (times.Slow - times.Fast) * level;
    SetSpeed(level == HoldSpeed || seconds == 0 ? HoldSpeed : length / seconds, step);
    return ControlResult::Applied;
}

void RotaryComponent::Reset(float value) {
    MechanicalComponent::Reset(value);
    Mode = CommandMode::Position;
    Direction = CommandMode::Forward;
}

void RotaryComponent::Spin(MechanicalStep& step) {
    step.Moving = true;
    const float rate = LimitRate(Speed);
    if (!(rate > 0))
        return;

    const float distance = DistanceAt(rate, step.Time);
    const float unwrapped = Direction == CommandMode::Forward
                                ? Current + distance
                                : SpinModulus + Current - std::fmod(distance, SpinModulus);
    // A wheel without slots has no modulus to turn by.
    const float position = std::fmod(unwrapped, SpinModulus);
    if (!std::isfinite(position))
        return;

    Current = Target = position;
    step.Changed = true;
}

} // namespace Model::RealTime
