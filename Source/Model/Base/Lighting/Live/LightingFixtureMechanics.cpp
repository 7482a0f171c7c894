/*
 * Describes the fixture to the mechanical model and brings the model back to a defined start.
 * BuildMechanicalParameters() turns light sources, wheels and moving parts into one
 * MechanicalParameters object, then refreshes the live copy of the wheel frames.
 * ReactToFrameChange() does this in full only if an edit changed the wheels' mechanics.
 * ResetMechanicalState() builds the parameters first, resets the state and then replays the values
 * kept with the fixture.
 */
#include "Core/Types/ColorSpaces.h"
#include "Model/Base/Lighting/Emitters.h"
#include "Model/Base/Lighting/Live/LiveData.h"

namespace Model::Base {

namespace {

using RealTime::MechanicalParameters;

/// `firstCell` counts from 1, and is 0 for a source that is on none of the fixture's cells.
MechanicalParameters::EmitterParameters
DescribeEmitter(const LightingFixture& fixture, const LightingFixtureLightSource& source, std::uint16_t firstCell) {
    using Source = LightingFixtureLightSource;
    MechanicalParameters::EmitterParameters emitter;
    if (const auto* optics = source.GetActiveOptics();
        optics && source.LampTechnology == Source::LampTechnologies::Incandescent) {
        emitter.Incandescent = true;
        // The rating is shared out over the apertures: 1200 over 4 gives 300 for each. A source
        // without apertures counts as having one.
        emitter.LampPower = optics->Rating / static_cast<float>(std::max<std::size_t>(source.Apertures.size(), 1));
    }

    emitter.LedFlags = fixture.GetControlFlags(firstCell);
    if (source.ShowsMedia())
        emitter.LedFlags |= emitter.LampSlot;
    // The order white, red, green, blue fixes the first four slots; the auxiliary colors are added
    // after them.
    std::ranges::copy(std::array{source.WhiteColor, source.RedColor, source.GreenColor, source.BlueColor},
                      emitter.Slots.begin());
    SetAuxiliarySlots(emitter, source.AuxiliaryColors);

    if (source.RgbModeModel == Source::RgbModeModels::WideGamut) {
        emitter.ColorTemperature = 3200;
        emitter.Primaries = {{{0.7374f, 0.2653f}, {0.1596f, 0.8404f}, {0.0366f, 0.0001f}}};
    } else {
        // If the white has no color temperature, the emitter keeps its default one.
        emitter.ColorTemperature =
            Core::Types::XyzToColorTemperature(source.WhiteColor.ToXyz()).value_or(emitter.ColorTemperature);
        emitter.Primaries = {{{source.RedColor.x, source.RedColor.y},
                              {source.GreenColor.x, source.GreenColor.y},
                              {source.BlueColor.x, source.BlueColor.y}}};
    }
    return emitter;
}

void DescribeLight(const LightingFixture& fixture, MechanicalParameters& parameters) {
    parameters.Cells.resize(fixture.CellCount);
    for (std::size_t cell = 0; cell < parameters.Cells.size(); ++cell) {
        auto& modes = parameters.Cells[cell].DefaultModes;
        for (std::size_t selector = 0; selector < modes.size(); ++selector) {
            // Only a mode that the fixture really defines replaces the default; None leaves it in
            // place.
            if (const auto mode = fixture.GetCellMode(cell, selector); mode != RealTime::CommandMode::None)
                modes[selector] = mode;
        }
    }

    for (const LightingFixtureLightSource& source : fixture.LightSources) {
        std::size_t firstCell = 0;
        for (const auto& aperture : source.Apertures) {
            const auto cell = static_cast<std::size_t>(aperture.Cell);
            // Cells count from 1. An aperture outside the fixture's cells is skipped, and if that
            // goes for all of them, firstCell stays 0.
            if (cell < 1 || cell > parameters.Cells.size())
                continue;
            // The current size is the index that this source's emitter gets below, since exactly
            // one is pushed for each source. If two sources name the same cell, the later one
            // wins.
            parameters.Cells[cell - 1].EmitterIndex = static_cast<std::uint32_t>(parameters.Emitters.size());
            // Finds the lowest cell, with 0 meaning none so far: apertures on cells 3 and 2 give
            // 2.
            firstCell = firstCell == 0 ? cell : std::min(firstCell, cell);
        }
        parameters.Emitters.push_back(DescribeEmitter(fixture, source, static_cast<std::uint16_t>(firstCell)));
    }
}

std::vector<MechanicalParameters::WheelParameters> DescribeWheels(const LightingFixture& fixture) {
    using Types = LightingFixtureWheel::Types;
    std::vector<MechanicalParameters::WheelParameters> wheels;
    for (const LightingFixtureWheel& wheel : fixture.Wheels) {
        const std::size_t frameCount = wheel.FrameList ? wheel.FrameList->Frames.GetCount() : 0;
        const bool isScroller = wheel.Type.Get() == Types::Scroller;

        // A scroller winds at one speed, however long the string that it has been given.
        float length = 1;
        // A string of 22 frames on a scroller made for 11 gives 2, so winding through all of it
        // takes twice as long. Without frames or an original count the times stay as they are.
        if (isScroller && frameCount != 0 && wheel.FrameList->OriginalFrameCount != 0)
            length = static_cast<float>(frameCount) / static_cast<float>(wheel.FrameList->OriginalFrameCount);

        wheels.push_back({.SlotCount = static_cast<std::uint8_t>(frameCount),
                          .Linear = isScroller || wheel.Type.Get() == Types::Linear,
                          .Continuous = isScroller,
                          .OnlyType1Gobos = wheel.HasOnlyGoboType1Frames(),
                          .FullWheel = {wheel.MinTime.Get() * length, wheel.MaxTime.Get() * length},
                          .FullTurn = {wheel.MinFrameTime.Get(), wheel.MaxFrameTime.Get()}});
    }
    return wheels;
}

void SetTravel(MechanicalParameters::RotationParameters& rotation, float range, float minTime) {
    rotation.FullRange.Fast = minTime;
    // The share of the full travel that makes one turn: a range of 720 gives 0.5. A range of 0
    // gives 1, which avoids dividing by zero.
    rotation.SpinModulus = range != 0 ? 360 / range : 1;
}

bool IsEndless(const FixtureControlSet::Axes& axes, std::size_t index) {
    return std::ranges::any_of(axes, [&](const auto& axis) { return axis.Index == index && axis.Endless; });
}

// Gives every axis the fixture's own travel first, and then lets the parts replace it on the axis
// they name. An axis number that no part uses keeps the fixture's values.
std::vector<MechanicalParameters::AxisParameters> DescribeAxes(const LightingFixture& fixture,
                                                               const FixtureControlSet& controls) {
    using HostAxes = LightingFixturePart::HostAxes;
    // The root part is never driven, and axis numbers count from 1, so 0 or less means that none
    // is assigned.
    const auto isDriven = [](const LightingFixturePart& part) {
        return !part.IsRoot() && part.HostAxis != HostAxes::None && part.HostAxisIndex >= 1;
    };
    // There is at least one axis, even if no part names one. Parts on axes 1, 1 and 3 give three.
    std::int32_t count = 1;
    for (const LightingFixturePart& part : fixture.Parts)
        count = std::max(count, isDriven(part) ? part.HostAxisIndex : 0);

    std::vector<MechanicalParameters::AxisParameters> axes(static_cast<std::size_t>(count));
    for (std::size_t index = 0; index < axes.size(); ++index) {
        SetTravel(axes[index].Pan, fixture.PanRange, fixture.PanMinTime);
        SetTravel(axes[index].Tilt, fixture.TiltRange, fixture.TiltMinTime);
        // Control sets count axes from 0, like this loop. SetTravel() leaves Endless alone, so the
        // flag outlasts the replacement below.
        axes[index].Pan.Endless = IsEndless(controls.PanAxes, index);
        axes[index].Tilt.Endless = IsEndless(controls.TiltAxes, index);
        axes[index].PitchTime = fixture.PitchMinTime;
    }

    for (const LightingFixturePart& part : fixture.Parts) {
        if (!isDriven(part))
            continue;
        auto& axis = axes[static_cast<std::size_t>(part.HostAxisIndex - 1)];
        if (part.HostAxis == HostAxes::Pan)
            SetTravel(axis.Pan, part.HostAxisRange, part.HostAxisMinTime);
        else if (part.HostAxis == HostAxes::Tilt)
            SetTravel(axis.Tilt, part.HostAxisRange, part.HostAxisMinTime);
        else if (part.HostAxis == HostAxes::Pitch)
            axis.PitchTime = part.HostAxisMinTime;
    }
    return axes;
}

} // namespace

void LightingFixture::BuildMechanicalParameters() {
    // Built first, because the blades and the endless axes depend on which controls the fixture
    // offers.
    FixtureControlSet controls;
    BuildControlSet(controls);

    MechanicalParameters parameters;
    DescribeLight(*this, parameters);
    parameters.Strobe = {MinStrobeFrequency, MaxStrobeFrequency, MinStrobeDuration, MaxStrobeDuration};
    parameters.Wheels = DescribeWheels(*this);
    parameters.DirectBlades = controls.HasFraming;
    // Insertion and edge are two ways to move a blade, and the larger reach sets the limit.
    parameters.MaxFramingInsertion = std::max(controls.MaxBladeInsertion, controls.MaxBladeEdge);
    parameters.Axes = DescribeAxes(*this, controls);
    GetMechanical().SetParameters(parameters);
    // Follows the new parameters, so that the live frames are renewed whenever the slot counts may
    // have changed.
    RenewWheels();
}

void LightingFixture::ReactToFrameChange() {
    // An edit reaches every copy of a gobo or a list in the project, and seldom changes more than what a frame shows.
    const auto haveSameMechanics = [](const auto& a, const auto& b) {
        // Compares only what depends on the frame list. The other wheel parameters come from
        // properties of the wheel itself, which a frame edit does not touch. The times can be
        // compared exactly, as both sides come from the same calculation.
        return a.SlotCount == b.SlotCount && a.OnlyType1Gobos == b.OnlyType1Gobos &&
               a.FullWheel.Fast == b.FullWheel.Fast && a.FullWheel.Slow == b.FullWheel.Slow;
    };
    // Wheel lists of different length count as different too.
    if (std::ranges::equal(DescribeWheels(*this), GetMechanical().GetParameters().Wheels, haveSameMechanics))
        RenewWheels();
    else
        BuildMechanicalParameters();
    // Needed on both paths, because the edit may also concern the frames in the slot.
    UpdateSlotFrames();
    GetMechanical().RequestRefresh();
}

void LightingFixture::RenewWheels() {
    std::vector<LiveData::Wheel> wheels;
    for (const LightingFixtureWheel& wheel : Wheels) {
        // A wheel without a frame list still gets an entry, because ApplyControlValue() finds a
        // wheel by its position in this vector.
        LiveData::Wheel& live = wheels.emplace_back();
        live.IsScroller = wheel.Type.Get() == LightingFixtureWheel::Types::Scroller;
        for (std::size_t index = 0; wheel.FrameList && index < wheel.FrameList->Frames.GetCount(); ++index)
            live.Frames.push_back(SlotFrame::Of(*wheel.FrameList->Frames.GetAt(index)));
    }
    const std::scoped_lock lock(m_live->Lock);
    // The new frames are gathered before the lock is taken, and the old ones are freed after it is
    // released, as `wheels` was declared earlier. The lock is thus held for the swap and the flag
    // only.
    m_live->Wheels.swap(wheels);
    m_live->WheelsRenewed = true;
}

// The order matters: the reset works with the new parameters, and the values set below would be
// lost if they came before it.
void LightingFixture::ResetMechanicalState() {
    BuildMechanicalParameters();
    Fixture::ResetMechanicalState();
    UpdateSlotFrames();

    // Projectors, displays and lasers show their picture until a channel dims it.
    for (const LightingFixtureLightSource& source : LightSources) {
        if (!source.ShowsMedia())
            continue;
        // Turns the cell number into an index from 0. An aperture with no cell, numbered 0, is
        // treated as being on the first one.
        for (const auto& aperture : source.Apertures)
            SetDirectly(Feature::Intensity, static_cast<std::size_t>(std::max(aperture.Cell, 1) - 1), 1);
    }

    // An animation disc has no open frame, and so starts out of the beam.
    for (std::size_t wheel = 0; wheel < Wheels.GetCount(); ++wheel) {
        if (Wheels.GetAt(wheel)->HasOnlyGoboType1Frames())
            SetDirectly(Feature::WheelAuxiliary1, wheel, 0);
    }
    // Comes last, to put the kept zoom, iris, focus and framing back over the state that was just
    // reset.
    ApplyOpticsSettings();
}

void LightingFixture::ReapplyControllers() {
    Fixture::ReapplyControllers();
    // Asked for after the base class has applied the channels, so that the refresh takes their
    // values in.
    GetMechanical().RequestRefresh();
}

void LightingFixture::ApplyOpticsSettings() {
    // Works on a copy, because each SetDirectly() below edits the instance values while they are
    // being read.
    const InstanceValues values = GetInstanceValues();
    SetDirectly(Feature::Zoom, 0, values.Zoom);
    SetDirectly(Feature::Iris, 0, values.Iris);
    SetDirectly(Feature::Focus, 0, values.Focus);
    SetDirectly(Feature::SegmentHorizontal, 0, values.XSegment);
    SetDirectly(Feature::SegmentVertical, 0, values.YSegment);
    SetDirectly(Feature::ScaleHorizontal, 0, values.XScale);
    SetDirectly(Feature::ScaleVertical, 0, values.YScale);
    SetDirectly(Feature::KeystoneHorizontal, 0, values.XKeystone);
    SetDirectly(Feature::KeystoneVertical, 0, values.YKeystone);
    // One loop serves both arrays, so the angles must have at least as many entries as the depths.
    for (std::size_t blade = 0; blade < values.FramingShutterDepths.size(); ++blade) {
        SetDirectly(Feature::BladeInsertion, blade, values.FramingShutterDepths[blade]);
        SetDirectly(Feature::BladeAngle, blade, values.FramingShutterAngles[blade]);
    }
    SetDirectly(Feature::FramingRotation, 0, values.FramingShuttersAngle);
    SetDirectly(Feature::FilamentAngle, 0, values.FilamentAngle);
}

} // namespace Model::Base
