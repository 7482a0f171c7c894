#include "Model/RealTime/AxisComponents.h"

#include <algorithm>

namespace Model::RealTime {

namespace {

constexpr std::array AxisChannels = {&AxisComponents::Layer::Pan, &AxisComponents::Layer::Tilt,
                                     &AxisComponents::Layer::Pitch};

bool IsAxisPosition(Control code) {
    return IsBetween(code, Control::Pan, Control::Pitch);
}

ControlResult SetAxisMode(RotaryComponent& channel, CommandMode mode, MechanicalStep& step) {
    const ControlResult result = channel.SetMode(mode, step);
    // The speed of a spin must not slow the positioning that follows it.
    if (result == ControlResult::ModeChanged && mode == CommandMode::Position)
        channel.SetSpeed(0, step);
    return result;
}

ControlResult SetAxisFadeTime(AxisComponents::Layer& layer, CommandMode mode, float seconds) {
    auto result = ControlResult::Missed;
    for (const auto channel : AxisChannels) {
        if ((layer.*channel).Mode == mode) {
            (layer.*channel).SetFadeTime(seconds);
            result = ControlResult::Applied;
        }
    }
    return result;
}

} // namespace

const RotaryComponent* AxisComponents::Find(Control code, std::size_t layer) const {
    return IsAxisPosition(code) && layer < Layers.size() ? &(Layers[layer].*AxisChannels[code - Control::Pan])
                                                         : nullptr;
}

void AxisComponents::Initialize(const MechanicalParameters::AxisParameters& axis) {
    for (Layer& layer : Layers) {
        layer.Pan.SetMechanism(axis.Pan.FullRange.Fast, 1, axis.Pan.SpinModulus, !axis.Pan.Endless);
        layer.Tilt.SetMechanism(axis.Tilt.FullRange.Fast, 1, axis.Tilt.SpinModulus, !axis.Tilt.Endless);
        layer.Pitch.SetMechanism(axis.PitchTime, 1, 1, true);
    }
}

void AxisComponents::Reset() {
    for (Layer& layer : Layers) {
        for (const auto channel : AxisChannels)
            (layer.*channel).Reset(0.5f);
    }
}

ControlResult AxisComponents::Apply(const MechanicalCommand& command, float value,
                                    const MechanicalParameters::AxisParameters& axis, MechanicalStep& step) {
    const std::size_t selector = command.Code == Control::PanTiltSpeed ? 0 : command.Selector;
    if (selector >= Layers.size())
        return ControlResult::Missed;

    Layer& layer = Layers[selector];
    const CommandMode mode = command.ControlMode;
    const auto setPanSpeed = [&] { return layer.Pan.SetSpeedLevel(mode, value, 1, axis.Pan.FullRange, step); };
    const auto setTiltSpeed = [&] { return layer.Tilt.SetSpeedLevel(mode, value, 1, axis.Tilt.FullRange, step); };
    switch (command.Code) {
    case Control::Pan: return layer.Pan.SetPosition(mode, value, command.Latch, step);
    case Control::Tilt: return layer.Tilt.SetPosition(mode, value, command.Latch, step);
    case Control::Pitch: return layer.Pitch.SetPosition(layer.Pitch.Mode, value, command.Latch, step);
    case Control::AxisFadeTime: return SetAxisFadeTime(layer, mode, value);
    case Control::PanMode: return SetAxisMode(layer.Pan, mode, step);
    case Control::TiltMode: return SetAxisMode(layer.Tilt, mode, step);
    case Control::PanSpeed: return setPanSpeed();
    case Control::TiltSpeed: return setTiltSpeed();
    case Control::PanTiltSpeed: return std::max({setPanSpeed(), setTiltSpeed()});
    case Control::PanDirection: return layer.Pan.SetDirection(mode);
    case Control::TiltDirection: return layer.Tilt.SetDirection(mode);
    default: return ControlResult::Missed;
    }
}

void AxisComponents::Release(const MechanicalCommand& command) {
    if (const RotaryComponent* channel = Find(command.Code, command.Selector))
        const_cast<RotaryComponent*>(channel)->Latched = false;
}

void AxisComponents::Advance(MechanicalStep& step) {
    for (Layer& layer : Layers) {
        layer.Pan.Advance(step);
        layer.Tilt.Advance(step);
        layer.Pitch.Advance(step);
    }
}

MechanicalState::AxisState AxisComponents::Evaluate() const {
    const auto sum = [this](RotaryComponent Layer::*channel) {
        return std::clamp(2 * ((Layers[0].*channel).Current + (Layers[1].*channel).Current) - 2, -1.0f, 1.0f);
    };
    return {sum(&Layer::Pan), sum(&Layer::Tilt), sum(&Layer::Pitch)};
}

} // namespace Model::RealTime
