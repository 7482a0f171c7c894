/*
 * Turns wheel commands into the motion of four components: the slot, the frame and two
 * auxiliaries. `Initialize` derives their speeds and ranges from the wheel's parameters, which
 * `Apply` needs again with each command. `Apply` sets modes, speeds and targets, `Advance` moves
 * the components, and `Evaluate` reads where they are now.
 */
#include "Model/RealTime/WheelComponents.h"

#include <cmath>

namespace Model::RealTime {

namespace {

constexpr float DegreesPerTurn = 360;

/// From 0 up to `length`. A motor that goes round never passes through a negative position, so it could not reach one.
float WrapPosition(float position, float length) {
    // The remainder has the sign of the position: -90 of 360 stays -90 and becomes 270. The length
    // must not be 0, which would give NaN.
    const float remainder = std::fmod(position, length);
    return remainder < 0 ? remainder + length : remainder;
}

} // namespace

// Null for modes, speeds and directions, which alter a component but have none of their own.
const MechanicalComponent* WheelComponents::Find(Control code) const {
    switch (code) {
    case Control::WheelSlot: return &Slot;
    case Control::FrameAngle: return &Frame;
    case Control::WheelAuxiliary1: return &Auxiliary1;
    case Control::WheelAuxiliary2: return &Auxiliary2;
    default: return nullptr;
    }
}

void WheelComponents::Initialize(const MechanicalParameters::WheelParameters& wheel) {
    const float slots = wheel.SlotCount;
    // Divides the time of a whole wheel among its slots; the minimum of 1 avoids a division by 0
    // on a wheel without slots.
    Slot.SetMechanism(wheel.FullWheel.Fast / std::max(slots, 1.0f), slots, slots, wheel.Linear);
    Frame.SetMechanism(wheel.FullTurn.Fast / DegreesPerTurn, DegreesPerTurn, DegreesPerTurn, false);
}

void WheelComponents::Reset() {
    Slot.Reset(0);
    Frame.Reset(0);
    Auxiliary1.Reset(1);
    Auxiliary2.Reset(0);
}

ControlResult WheelComponents::Apply(const MechanicalCommand& command, float value,
                                     const MechanicalParameters::WheelParameters& wheel, MechanicalStep& step) {
    const CommandMode mode = command.ControlMode;
    const float slots = wheel.SlotCount;
    switch (command.Code) {
    case Control::WheelMode: return Slot.SetMode(mode, step);
    case Control::FrameMode: return Frame.SetMode(mode, step);
    case Control::WheelSpeed: return Slot.SetSpeedLevel(mode, value, slots, wheel.FullWheel, step);
    case Control::FrameSpeed: return Frame.SetSpeedLevel(mode, value, DegreesPerTurn, wheel.FullTurn, step);
    case Control::WheelDirection: return Slot.SetDirection(mode);
    case Control::FrameDirection: return Frame.SetDirection(mode);
    case Control::FrameAngle: return Frame.SetPosition(mode, WrapPosition(value, DegreesPerTurn), false, step);
    default: break;
    }

    // Frame and mode commands have returned by now, so they work without slots. This also keeps a
    // length of 0 from `WrapPosition`.
    if (slots == 0)
        return ControlResult::Missed;
    // Any code not handled so far ends up at `Auxiliary2`, so callers must pass wheel codes only.
    if (command.Code != Control::WheelSlot) {
        (command.Code == Control::WheelAuxiliary1 ? Auxiliary1 : Auxiliary2).SetTarget(value, false, step);
        return ControlResult::Applied;
    }

    // Values count slots from 1. With 6 slots, 1 gives position 0, 2.5 lies midway between two
    // slots, and 0 wraps to 5.
    const float position = WrapPosition(value - 1, slots);
    // Rounding can lift a position just below 0 to the slot count, which is no position.
    return Slot.SetPosition(mode, position < slots ? position : Slot.Target, false, step);
}

void WheelComponents::Advance(MechanicalStep& step) {
    Slot.Advance(step);
    Frame.Advance(step);
    Auxiliary1.Advance(step);
    Auxiliary2.Advance(step);
}

MechanicalState::WheelState WheelComponents::Evaluate() const {
    // The order must match the fields of `WheelState`.
    return {Slot.Current, Frame.Current, Auxiliary1.Current, Auxiliary2.Current};
}

} // namespace Model::RealTime
