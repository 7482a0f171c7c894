#pragma once

#include "Model/RealTime/MechanicalState.h"
#include "Model/RealTime/RotaryComponent.h"

namespace Model::RealTime {

/// The motors of one moving head or arm. Two layers of channels add up to its position.
struct AxisComponents {
    /// Positions run from 0 to 1 of the range, with 0.5 at home.
    struct Layer {
        RotaryComponent Pan;
        RotaryComponent Tilt;
        RotaryComponent Pitch;
    };

    std::array<Layer, 2> Layers;

    static bool Handles(Control code) { return IsBetween(code, Control::TiltDirection, Control::PanDirection); }

    /// The channel that a pan, tilt or pitch code positions; null for any other code or layer.
    const RotaryComponent* Find(Control code, std::size_t layer) const;

    void Initialize(const MechanicalParameters::AxisParameters& axis);
    void Reset();
    ControlResult Apply(const MechanicalCommand& command, float value, const MechanicalParameters::AxisParameters& axis,
                        MechanicalStep& step);
    void Release(const MechanicalCommand& command);
    void Advance(MechanicalStep& step);
    MechanicalState::AxisState Evaluate() const;
};

} // namespace Model::RealTime
