/*
 * Joins a fixture's DMX controllers to its mechanics. On the way in, `ApplyControlValue` turns a
 * channel's number into a control value and passes it to the mechanics. On the way out,
 * `DriveControl` looks for a patched controller that can carry a value and turns to the mechanics
 * directly if that fails. The other methods gather what the controllers offer, some from the
 * active mode alone and `GetControlFlags` from all modes.
 */
#include "Model/Base/Fixtures/Fixture.h"

#include <cmath>

namespace Model::Base {

namespace {

/// Spreads the fast end of a speed channel, where a small step in the travel time is a large one in the speed.
float ShapeSpeed(const FixtureControllerCommand& command, float value) {
    // Most commands are of no speed, which is asked first.
    using enum RealTime::Control;
    if (command.Code != WheelSpeed && command.Code != FrameSpeed)
        return value;
    // The curves fit only values between 0 and 1, in either direction. A command that covers just
    // a part of that range keeps its linear values. Above 1 the base of the power would be
    // negative and the result not a number.
    const bool isWholeRange =
        (command.ValueFrom == 0 && command.ValueTo == 1) || (command.ValueFrom == 1 && command.ValueTo == 0);
    if (!isWholeRange)
        return value;
    // Both curves leave 0 and 1 where they are. Halfway, at 0.5, a wheel speed gets the exponent
    // 6.3 - 2.55 = 3.75 and becomes about 0.93, while a frame speed gets 6.045 and becomes about
    // 0.985.
    if (command.Code == WheelSpeed)
        return 1 - std::pow(1 - value, 6.3f - 5.1000004f * value);
    return 1 - std::pow(1 - value, 10 - 7.91f * value);
}

/// The features that only a subclass can tell.
bool LacksReadableTarget(FixtureFeature feature) {
    using enum FixtureFeature;
    // The last test covers the motion features and the pump, which come after `WheelSlot` in the
    // enum. A feature added at the end would be left out as well.
    return feature == Shutter || feature == FilamentAngle || IsBetween(feature, SegmentHorizontal, KeystoneVertical) ||
           feature > WheelSlot;
}

} // namespace

// Interpolates linearly between the ends of the command. With DMX 100 to 200 and values 0 to 1,
// 150 has the share 0.5 and gives 0.5 before shaping. Nothing is clamped, so `dmxValue` must lie
// in the command's range.
RealTime::ControlResult Fixture::ApplyControlValue(const FixtureControllerCommand& command, std::uint16_t dmxValue) {
    const auto span = static_cast<float>(command.DmxTo - command.DmxFrom);
    // A command for a single DMX value has no span to divide by and gives `ValueFrom`.
    const float share = span == 0 ? 0 : static_cast<float>(dmxValue - command.DmxFrom) / span;
    const float value = command.ValueFrom + (command.ValueTo - command.ValueFrom) * share;
    return m_mechanical.ApplyControl(command, ShapeSpeed(command, value));
}

void Fixture::ResetMechanicalState() {
    m_mechanical.Reset();
}

// Works by making the controllers forget what they decoded last, so that a value that comes in
// unchanged is applied again and not skipped as a repeat.
void Fixture::ReapplyControllers() {
    for (FixtureController& controller : Controllers)
        controller.ResetDmxState();
}

std::optional<float> Fixture::GetMechanicalValue(Feature feature, std::size_t index) const {
    const auto request = GetFeatureRequest(feature, index);
    if (!request || LacksReadableTarget(feature))
        return std::nullopt;
    // The target is looked up by the index from 0, whereas the cell of an indexed request counts
    // from 1.
    return m_mechanical.GetTarget(request->Code, index);
}

bool Fixture::SetControlValue(const RealTime::MechanicalCommand& request, float value,
                              UniverseFeedbackBuffer* feedback) {
    // Only the first match is tried. If it can't give the value, the result is false even when
    // another controller has the control too.
    FixtureController* controller = FindControllerFor(request);
    return controller && controller->SetControlValue(request, value, feedback);
}

FixtureController* Fixture::FindControllerFor(const RealTime::MechanicalCommand& request) {
    return Controllers.Find(
        [&](const FixtureController& each) { return each.Patch.IsPatched() && each.HasControl(request); });
}

void Fixture::DriveControl(const RealTime::MechanicalCommand& request, float value, UniverseFeedbackBuffer* feedback) {
    // The fallback hands over `value` as it is, without the range mapping and speed shaping of
    // `ApplyControlValue`.
    if (!SetControlValue(request, value, feedback))
        m_mechanical.ApplyControl(request, value);
}

void Fixture::AddControllersTo(FixtureControlSet& set, const FixtureControlSet::Scaling& scaling) const {
    for (const FixtureController& controller : Controllers) {
        // A controller without an active mode adds nothing. Whether it is patched plays no part
        // here.
        if (const FixtureControllerMode* mode = controller.GetActiveMode()) {
            for (const FixtureControllerParameter& parameter : mode->Parameters)
                parameter.AddToControlSet(set, scaling);
        }
    }
}

std::uint16_t Fixture::GetControlFlags(std::uint16_t cell) const {
    using Emitter = RealTime::MechanicalParameters::EmitterParameters;
    std::uint16_t driven = 0;  // The slots that have a channel of their own.
    std::uint16_t implied = 0; // The slots that a colour channel needs.

    const auto note = [&](const FixtureControllerCommand& command) {
        const Control code = command.Code;
        if (command.FirstCell > cell || command.LastCell < cell)
            return;
        // Both ends of the cell range count. `Led1` sets bit 1 and `Led8` bit 8.
        if (code == Control::Intensity)
            driven |= Emitter::LampSlot;
        else if (IsBetween(code, Control::Led1, Control::Led8))
            driven |= static_cast<std::uint16_t>(1 << (code - Control::Led1 + 1));
        else if (code == Control::ColorTemperature)
            implied |= Emitter::LampSlot;
        else if (IsBetween(code, Control::Primary1, Control::Primary3) || code == Control::Hue ||
                 code == Control::Saturation)
            implied |= Emitter::RgbSlots;
    };
    for (const FixtureController& controller : Controllers) {
        for (const FixtureControllerMode& mode : controller.GetModes()) {
            for (const FixtureControllerParameter& parameter : mode.Parameters)
                std::ranges::for_each(parameter.Commands, note);
        }
    }
    // Driven slots win outright and aren't merged with the implied ones: a cell with both an
    // intensity and a hue channel gets `LampSlot` alone.
    return driven != 0 ? driven : implied;
}

RealTime::CommandMode Fixture::GetCellMode(std::size_t cell, std::size_t selector) const {
    for (const FixtureController& controller : Controllers) {
        const FixtureControllerMode* mode = controller.GetActiveMode();
        // The first controller with a mode for the cell decides, so the order of `Controllers`
        // matters.
        if (mode && mode->GetCellMode(cell, selector) != RealTime::CommandMode::None)
            return mode->GetCellMode(cell, selector);
    }
    return RealTime::CommandMode::None;
}

} // namespace Model::Base
