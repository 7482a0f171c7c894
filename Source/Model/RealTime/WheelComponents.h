#pragma once

#include "Model/RealTime/MechanicalParameters.h"
#include "Model/RealTime/MechanicalState.h"
#include "Model/RealTime/RotaryComponent.h"

namespace Model::RealTime {

/// The motors of one colour, gobo or effect wheel.
struct WheelComponents {
    RotaryComponent Slot;  ///< In slots from 0.
    RotaryComponent Frame; ///< The rotation of the frame in the slot, in degrees.
    MechanicalComponent Auxiliary1;
    MechanicalComponent Auxiliary2;

    static bool Handles(Control code) {
        return IsBetween(code, Control::WheelMode, Control::WheelAuxiliary2) ||
               IsBetween(code, Control::FrameMode, Control::FrameDirection);
    }

    /// The component whose target a code sets; null for any other code.
    const MechanicalComponent* Find(Control code) const;

    void Initialize(const MechanicalParameters::WheelParameters& wheel);
    void Reset();
    ControlResult Apply(const MechanicalCommand& command, float value,
                        const MechanicalParameters::WheelParameters& wheel, MechanicalStep& step);
    void Advance(MechanicalStep& step);
    MechanicalState::WheelState Evaluate() const;
};

} // namespace Model::RealTime
