/*
 * Defines three wells that are no more than a title, a value text and a slider, and differ in the
 * binding they hand to the base class. Blinder and dimmer name a feature and leave reading and
 * writing to the binding's straight line. The shutter brings its own functions, because one slider
 * position has to stand for closed, open or a strobe rate. `StrobeZone` splits the slider for
 * reading, writing and the text alike, so the three stay in step.
 */
#include "UI/Support/ControlPane/Wells/IntensityWells.h"

#include "Services/Translator.h"
#include "UI/Support/ControlPane/Style.h"

#include <algorithm>

namespace UI::Support {

using Model::Base::Fixture;

namespace {

using Model::RealTime::CommandMode;
using Model::RealTime::Control;
using Model::RealTime::MechanicalCommand;
using Model::RealTime::MechanicalComponents;

// A share of the slider's length, taken from each end. If the window width were 100, it would be
// 0.02 and the strobe zone would run from 0.02 to 0.98.
constexpr float ShutterEndZone = 2.0f / ControlPane::Style::FixtureWindowWidth;

/// The stretch of the slider between its end zones.
constexpr SliderRange StrobeZone{ShutterEndZone, 1 - ShutterEndZone};

// Gives the slider position for one cell, or nothing if the fixture has no such cell, so that it
// has no say in `Agree`. A shutter that is not strobing has its target turned round: target 0 is
// position 1, the open end.
std::optional<float> ReadShutter(const SliderRange& rates, const Fixture& fixture, std::size_t cell) {
    return fixture.GetMechanical().Inspect([&](const MechanicalComponents& components) -> std::optional<float> {
        if (cell >= components.GetCells().size())
            return std::nullopt;
        const Model::RealTime::ShutterComponent& shutter = components.GetCells()[cell].Emitters[0].GetShutter();
        if (!shutter.IsStrobing())
            return 1 - shutter.Target;
        // The clamp holds a rate outside the source's range at an edge of the strobe zone, so it
        // does not run into the closed or open zone.
        return StrobeZone.ToValue(std::clamp(rates.ToPosition(shutter.GetRate()), 0.0f, 1.0f));
    });
}

void WriteShutter(ControlPane::ManualChange& change, Fixture& fixture, std::size_t cell, float position) {
    if (cell >= fixture.GetMechanical().Inspect([](const auto& components) { return components.GetCells().size(); }))
        return;

    // Cells count from 0 here, but from 1 in a command.
    const auto number = static_cast<std::uint16_t>(cell + 1);
    // The zone's two edges themselves count as strobing, as they do in `FormatShutter`.
    const CommandMode mode = position < StrobeZone.Left    ? CommandMode::ShutterClosed
                             : position > StrobeZone.Right ? CommandMode::ShutterOpen
                                                           : CommandMode::Strobe;
    // The mode alone carries the state, so the value is 0. A strobe needs a second command for the
    // rate, which is sent as a position from 0 to 1 within the strobe zone and not in hertz.
    change.Set(fixture, MechanicalCommand::For(Control::Shutter, mode, number), 0);
    if (mode == CommandMode::Strobe)
        change.Set(fixture, MechanicalCommand::For(Control::StrobeRate, CommandMode::None, number),
                   StrobeZone.ToPosition(position));
}

// With rates from 1 to 25, position 0.5 is the middle of the strobe zone and shows 13 Hz.
String FormatShutter(const SliderRange& rates, float position) {
    if (position < StrobeZone.Left)
        return "I";
    if (position > StrobeZone.Right)
        return "O";
    return Format("{0}Hz", String::FromFloat(rates.ToValue(StrobeZone.ToPosition(position)), 1));
}

// `Shown` runs from 0 to 1 so that `FormatShutter` gets the bare slider position.
// `std::bind_front` stores a copy of `rates`, so the functions do not depend on `source` later on.
ControlPane::Well::Binding BindShutter(const FixtureFeatures::LightSource& source) {
    const SliderRange rates{source.StrobeMinimum, source.StrobeMaximum};
    return {.Indices = source.ShutterCells,
            .Shown = {0, 1},
            .Format = std::bind_front(FormatShutter, rates),
            .Read = std::bind_front(ReadShutter, rates),
            .Write = WriteShutter};
}

} // namespace

ControlPane::BlinderWell::BlinderWell(FixtureWindow& window)
    : Well(window, "Blinder", Translate("Control", "Blinder"), {.Drives = Feature::Blinder}) {}

ControlPane::DimmerWell::DimmerWell(FixtureWindow& window, const LightSource& source)
    : Well(window, "Dimmer", Translate("Control", "Dimmer"),
           {.Drives = Feature::Intensity, .Indices = source.DimmerCells}) {}

ControlPane::ShutterWell::ShutterWell(FixtureWindow& window, const LightSource& source)
    : Well(window, "Shutter", Translate("Control", "Shutter"), BindShutter(source), {.Title = 1, .Beside = 1}) {}

} // namespace UI::Support
