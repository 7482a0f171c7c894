/*
 * Builds the sliders for fixtures that move: pan, tilt and pitch axes, linear travel, rotation and
 * pump pressure. The constructors choose which sliders to add from the window's features, and
 * `BindAxis` and `BindTravel` supply the functions behind them. Slider positions run from 0 to 1
 * whatever the fixture, while the text shows degrees or distances worked out from each fixture's
 * own limits. Fixtures with different ranges can therefore share a slider and still each cover
 * their own range.
 */
#include "UI/Support/ControlPane/Wells/MovementWells.h"

#include "Core/Types/UnitKind.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Services/Translator.h"

#include <map>

namespace UI::Support {

using Model::Base::Fixture;
using Model::Base::FixtureFeature;

namespace {

using HostAxes = Model::Base::LightingFixturePart::HostAxes;
using Model::Base::MotionFixture;

/// The degrees at the two ends of an axis, within its limits.
std::optional<SliderRange> GetAxisAngles(int axis, std::uint16_t cell, const Fixture& fixture) {
    // Only lighting fixtures have these angles. Others give nothing and have no say in the text.
    const auto* lighting = Model::Base::LightingFixture::AsLightingFixture(&fixture);
    if (!lighting)
        return std::nullopt;

    const HostAxes kind = std::array{HostAxes::Pan, HostAxes::Tilt, HostAxes::Pitch}[axis];
    float range = std::array{lighting->PanRange, lighting->TiltRange, lighting->PitchRange}[axis];
    // A part that carries this very axis overrules the range of the whole fixture. Parts number
    // their axes from 1, hence `cell + 1`, and the last match wins.
    for (const Model::Base::LightingFixturePart& part : lighting->Parts) {
        if (!part.IsRoot() && part.HostAxis == kind && part.HostAxisIndex == cell + 1)
            range = part.HostAxisRange;
    }
    // Pitch has no limits, so both of its entries are 0.
    const float start = std::array{lighting->LimitPanStart.Get(), lighting->LimitTiltStart.Get(), 0.0f}[axis];
    const float end = std::array{lighting->LimitPanEnd.Get(), lighting->LimitTiltEnd.Get(), 0.0f}[axis];
    // The range lies evenly around 0, and each limit cuts degrees off its own end. A range of 540
    // with limits of 20 and 30 runs from -250 to 240.
    return SliderRange{start - range / 2, range / 2 - end};
}

ControlPane::Well::Binding BindAxis(int axis, std::uint16_t cell) {
    // Adding `axis` relies on pan, tilt and pitch following one another in the enumeration, in the
    // order that the arrays in `GetAxisAngles` use as well.
    const FixtureFeature feature = FixtureFeature::Pan + axis;

    // An axis is set from -1 to 1. A water jet reports it that way too, and every other fixture from 0 to 1.
    const auto read = [feature](const Fixture& fixture, std::size_t index) {
        // A missing value counts as 0, which puts a water jet in the middle of the slider and any
        // other fixture at its left end.
        const float value = fixture.GetMechanicalValue(feature, index).value_or(0);
        return fixture.GetFixtureKind() == Model::Base::FixtureKinds::WaterJet ? (value + 1) / 2 : value;
    };
    return {.Drives = feature,
            .Indices = {cell},
            .Values = {-1, 1},
            .Format = ControlPane::Well::FormatWholeDegrees,
            .GetShown = std::bind_front(GetAxisAngles, axis, cell),
            .Read = read};
}

/// Only motion fixtures have the features that call for a motion or rotation well.
const MotionFixture& AsMotionFixture(const Fixture& fixture) {
    // The cast checks nothing by itself, so callers must pass the right kind. The assert tells of
    // a mistake only in builds that keep asserts.
    assert(fixture.GetFixtureKind() == Model::Base::FixtureKinds::MotionFixture);
    return static_cast<const MotionFixture&>(fixture);
}

// The travel is signed: a negative one moves the other way from 0. For the linear axes, the
// distance from `MotionX` is the index into the range, so X, Y and Z must stay in a row.
float GetTravel(FixtureFeature feature, const Fixture& fixture) {
    const MotionFixture& motion = AsMotionFixture(fixture);
    return feature == FixtureFeature::MotionRotation ? motion.AlphaRange.Get()
                                                     : motion.GetRange()[feature - FixtureFeature::MotionX];
}

// Rotation starts at the fixture's own origin. Linear travel is shown without a sign: a travel of
// 5 reads 0 to 5, and one of -3 reads 3 down to 0.
std::optional<SliderRange> GetTravelShown(FixtureFeature feature, const Fixture& fixture) {
    const float travel = GetTravel(feature, fixture);
    if (feature == FixtureFeature::MotionRotation) {
        const float origin = AsMotionFixture(fixture).AlphaOrigin.Get();
        return SliderRange{origin, origin + travel};
    }
    if (travel == 0)
        return std::nullopt;
    return travel > 0 ? SliderRange{0, travel} : SliderRange{-travel, 0};
}

/// Each fixture covers its own travel over the length of the slider.
ControlPane::Well::Binding BindTravel(FixtureFeature feature, Core::Types::UnitKind unit) {
    const auto read = [feature](const Fixture& fixture, std::size_t) -> std::optional<float> {
        const float travel = GetTravel(feature, fixture);
        // A linear axis without travel has no say. A rotation without any goes on to an empty
        // range, whose position is a NaN.
        if (travel == 0 && feature != FixtureFeature::MotionRotation)
            return std::nullopt;
        return SliderRange{0, travel}.ToPosition(fixture.GetMechanicalValue(feature, 0).value_or(0));
    };
    // The reverse of `read`: at position 0.25, a fixture with a travel of 8 is set to 2 and one
    // with -4 to -1.
    const auto write = [feature](ControlPane::ManualChange& change, Fixture& fixture, std::size_t, float position) {
        change.Set(fixture, feature, 0, position * GetTravel(feature, fixture));
    };
    return {.Format = [unit](float value) { return String::FromQuantity(value, unit); },
            .GetShown = std::bind_front(GetTravelShown, feature),
            .Read = read,
            .Write = write};
}

} // namespace

ControlPane::AxisWell::AxisWell(FixtureWindow& window) : Well(window) {
    const String names[] = {"Pan", "Tilt", "Pitch"};
    const auto& axisCells = window.GetFeatures().AxisCells;
    // Sorts the sliders by cell and, within a cell, by axis, since a multimap keeps equal keys in
    // the order they were added.
    std::multimap<std::uint16_t, int> axesByCell;
    for (int axis = 0; axis < std::ssize(axisCells); ++axis) {
        for (const std::uint16_t cell : axisCells[axis])
            axesByCell.emplace(cell, axis);
    }

    AddTitle("Axis", Translate("Control", "PanTilt"));
    for (const auto& [cell, axis] : axesByCell) {
        const String& name = names[axis];
        // The number appears only where an axis has several cells. Pan on cell 0 and tilt on cells
        // 0 and 1 give "Pan", "Tilt 1" and "Tilt 2".
        AddSlider(axisCells[axis].size() == 1 ? name : Format("{0} {1}", name, cell + 1), BindAxis(axis, cell));
    }
}

ControlPane::MotionWell::MotionWell(FixtureWindow& window) : Well(window) {
    const String names[] = {"X", "Y", "Z"};
    AddTitle("Motion", Translate("Control", "Motion"));
    // Only the directions found in the window's features get a slider, so the well may hold fewer
    // than three.
    for (int axis = 0; axis < std::ssize(names); ++axis) {
        if (window.GetFeatures().Motion[axis])
            AddSlider(names[axis], BindTravel(Feature::MotionX + axis, Core::Types::UnitKind::Position));
    }
}

ControlPane::RotationWell::RotationWell(FixtureWindow& window)
    : Well(window, "Rotation", Translate("Control", "Rotation"),
           BindTravel(Feature::MotionRotation, Core::Types::UnitKind::Angle)) {}

ControlPane::PumpWell::PumpWell(FixtureWindow& window)
    : Well(window, "Pump", Translate("Control", "Pump"), {.Drives = Feature::Pump}) {}

} // namespace UI::Support
