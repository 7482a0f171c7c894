/*
 * Translates between features with values in user units, controller channels and the commands of
 * the mechanical model. BuildControlSet() gathers what can be controlled, from the channels first
 * and then from what is set by hand. SetFeatureValue() sends a value through the controllers where
 * they have a channel, and for some features falls back to SetDirectly(), which drives the model
 * and keeps the value in the instance values. In the other direction, ApplyControlValue() takes
 * decoded levels and GetMechanicalValue() reads the state back. Commands count cells and wheels
 * from 1, while the feature indices count from 0.
 */
#include "Model/Base/Lighting/Emitters.h"
#include "Model/Base/Lighting/Live/LiveData.h"
#include "Services/Translator.h"

namespace Model::Base {

namespace {

using RealTime::CommandMode;
using RealTime::MechanicalCommand;

/// From the narrow to the wide field angle.
std::optional<FixtureControlSet::Range> GetZoomAngles(const LightingFixture& fixture) {
    // Without active optics there are no angles at all, which callers must tell apart from a fixed
    // beam, where both angles are equal.
    const LightingFixtureOptics* optics = fixture.GetActiveOptics();
    if (!optics)
        return std::nullopt;
    return FixtureControlSet::Range{optics->GetMinFieldAngle(), optics->GetMaxFieldAngle()};
}

/// Spreads the command's levels over all of a scroller's frames. The position counts from 1.
std::optional<float> FindScrollPosition(const FixtureControllerCommand& command, int level, std::size_t frameCount) {
    // The command may run from a high level to a low one, so the ends are sorted before the range
    // is divided.
    const auto [low, high] = std::minmax<int>({command.DmxFrom, command.DmxTo});
    // Tells whether the value falls as the level rises, whichever way round the command is
    // written. From level 200 with value 0 to level 100 with value 1 it descends, as the higher
    // level has the lower value.
    const bool descends =
        command.DmxTo < command.DmxFrom ? command.ValueTo > command.ValueFrom : command.ValueFrom > command.ValueTo;
    // Needs at least two frames, or this divides by zero; ApplyControlValue() checks that. Four
    // frames over levels 0 to 255 make three steps of 85 levels.
    const float stepLength = static_cast<float>(high - low) / static_cast<float>(frameCount - 1);

    for (std::size_t index = 0; index + 1 < frameCount; ++index) {
        const auto step = static_cast<float>(index);
        // Both ends are rounded from the step number instead of adding up a rounded length, so
        // errors do not pile up and neighbouring steps share their boundary level.
        const int start = low + static_cast<int>(step * stepLength + 0.5f);
        const int end = low + static_cast<int>((step + 1) * stepLength + 0.5f);
        if (level < start || level > end)
            continue;
        // A command with fewer levels than steps can give a step whose ends round to the same
        // level; the test avoids dividing by zero there. With steps of 85, level 102 lies in the
        // step from 85 to 170 and has a share of 17 / 85 = 0.2, which makes position 2.2 for
        // rising values.
        const float share = end == start ? 0 : static_cast<float>(level - start) / static_cast<float>(end - start);
        return descends ? step + 2 - share : step + 1 + share;
    }
    // The level is outside the command's range.
    return std::nullopt;
}

/// What is set by hand where the controllers have no channel for it.
void AddManualOptics(const LightingFixture& fixture, FixtureControlSet& set, const FixtureControlSet::Range& zoom) {
    // A range is added only if the channels gave none, so AddControllersTo() has to run first.
    // Equal angles mean a fixed beam, which gets no zoom.
    if (set.Zoom.empty() && zoom.From != zoom.To)
        FixtureControlSet::AddRange(set.Zoom, zoom);
    if (set.Iris.empty() && fixture.InternalAccessory.Get() == LightingFixture::AccessoryTypes::Iris)
        FixtureControlSet::AddRange(set.Iris, {0, 0.98f});
    if (set.Focus.empty() && fixture.IsManuallyFocusable)
        FixtureControlSet::AddRange(set.Focus, {0, 1});
    // Unlike the ranges above, this one does not depend on what the channels offer, only on a slot
    // that holds a gobo.
    if (fixture.HasGoboSlot && fixture.SlotFrames && fixture.SlotFrames->HasGobo())
        FixtureControlSet::AddRange(set.GoboRotation, {-180, 180});
}

void AddFraming(const LightingFixture& fixture, FixtureControlSet& set) {
    using Styles = LightingFixture::FramingShutterStyles;
    constexpr FixtureControlSet::Range HalfTurn{-90, 90};

    // Barndoors take the place of the framing shutters here: the early return keeps HasFraming and
    // the blade angles from being added. They can be turned unless the first light source has a
    // rectangular aperture.
    if (fixture.ExternalAccessory.Get() == LightingFixture::AccessoryTypes::Barndoors) {
        const LightingFixtureLightSource* source = fixture.LightSources.GetAt(0);
        set.MaxBladeInsertion = 1;
        if (!source || GetApertureFamily(source->ApertureType) != ApertureFamilies::Rectangular)
            FixtureControlSet::AddRange(set.FramingRotation, HalfTurn);
        return;
    }

    // Read before anything is added below, so it reflects the channels alone.
    const bool hasChannels =
        set.MaxBladeEdge > 0 || set.MaxBladeInsertion > 0 || set.HasBladeAngle || !set.FramingRotation.empty();
    // Set whether or not there are channels; BuildMechanicalParameters() hands it on as
    // DirectBlades.
    if (fixture.FramingShutters == Styles::Direct)
        set.HasFraming = true;
    if (!hasChannels && (fixture.FramingShutters == Styles::Manual || fixture.FramingShutters == Styles::Direct)) {
        set.MaxBladeInsertion = 1;
        set.HasBladeAngle = true;
        FixtureControlSet::AddRange(set.FramingRotation, HalfTurn);
    }
}

void AddLightSourceTraits(const LightingFixtureLightSource& source, FixtureControlSet& set) {
    using enum LightingFixtureLightSource::Kinds;
    // The flags overlap: a projector sets the second and the third, a laser only the second, a
    // display only the first.
    set.LightKindFlags = {source.Kind == VideoDisplay, source.Kind == VideoProjector || source.Kind == Laser,
                          source.Kind == VideoProjector};
    const LightingFixtureOptics* optics = source.GetActiveOptics();
    set.HasFixedAsymmetricBeam = source.ApertureType == ApertureTypes::Par && optics && optics->IsFixedAsymmetric();
}

/// Null for a feature whose value is not kept.
float* FindInstanceValue(LightingFixture::InstanceValues& values, FixtureFeature feature, std::size_t index) {
    // A blade index beyond the array gives null, so SetDirectly() still drives the model but keeps
    // nothing.
    const auto ofBlade = [&](auto& blades) { return index < blades.size() ? &blades[index] : nullptr; };
    switch (feature) {
        using enum FixtureFeature;
    case Zoom: return &values.Zoom;
    case SegmentHorizontal: return &values.XSegment;
    case SegmentVertical: return &values.YSegment;
    case ScaleHorizontal: return &values.XScale;
    case ScaleVertical: return &values.YScale;
    case KeystoneHorizontal: return &values.XKeystone;
    case KeystoneVertical: return &values.YKeystone;
    case Iris: return &values.Iris;
    case FilamentAngle: return &values.FilamentAngle;
    case BladeInsertion: return ofBlade(values.FramingShutterDepths);
    case BladeAngle: return ofBlade(values.FramingShutterAngles);
    case FramingRotation: return &values.FramingShuttersAngle;
    case Focus: return &values.Focus;
    default: return nullptr;
    }
}

// Lists the features that SetFeatureValue() may set without a channel. The first test covers every
// feature declared from Zoom to BladeAngle, so the order of the enumeration matters.
bool CanBypassControllers(FixtureFeature feature) {
    using enum FixtureFeature;
    return IsBetween(feature, Zoom, BladeAngle) || feature == Intensity || feature == FramingRotation ||
           feature == Focus || feature == WheelAuxiliary1;
}

} // namespace

String LightingFixture::GetAccessoryTypeName(AccessoryTypes type) {
    switch (type) {
    case AccessoryTypes::None: return Translate("Common", "No");
    case AccessoryTypes::Iris: return Translate("Common", "Iris");
    case AccessoryTypes::GoboRotator: return Translate("Common", "GoboRotator");
    case AccessoryTypes::TopHat: return Translate("Common", "TopHat");
    case AccessoryTypes::HalfHat: return Translate("Common", "HalfHat");
    case AccessoryTypes::ColorExtender: return Translate("Common", "ColorExtender");
    case AccessoryTypes::Barndoors: return Translate("Common", "Barndoors");
    case AccessoryTypes::Donut: return Translate("Common", "Donut");
    case AccessoryTypes::SoftBox: return Translate("Common", "SoftBox");
    case AccessoryTypes::Gitter: return Translate("Common", "Gitter");
    }
    return String::Empty;
}

RealTime::ControlResult LightingFixture::ApplyControlValue(const FixtureControllerCommand& command,
                                                           std::uint16_t dmxValue) {
    // Every decoded level comes here, and only a wheel's slot asks more than the fixture does.
    if (command.Code != Control::WheelSlot)
        return Fixture::ApplyControlValue(command, dmxValue);
    // Stays empty when no scroller is addressed or the level is outside the command's range; the
    // base class then handles the level as usual.
    std::optional<float> position;
    {
        const std::scoped_lock lock(m_live->Lock);
        // FirstCell and LastCell hold wheel numbers here. A command for wheels 2 to 5 on a fixture
        // with three wheels looks at 2 and 3, and a first number of 0 is taken as 1.
        const std::size_t last = std::min<std::size_t>(command.LastCell, m_live->Wheels.size());
        for (std::size_t number = std::max<std::size_t>(command.FirstCell, 1); number <= last && !position; ++number) {
            // The first scroller that yields a position decides it for the whole command. One with
            // fewer than two frames is passed over, as there is nothing to interpolate between.
            if (const LiveData::Wheel& wheel = m_live->Wheels[number - 1]; wheel.IsScroller && wheel.Frames.size() > 1)
                position = FindScrollPosition(command, dmxValue, wheel.Frames.size());
        }
    }
    // The lock is released by now and only the copied position is used, so the model is not driven
    // while the live data is held.
    return position ? GetMechanical().ApplyControl(command, *position) : Fixture::ApplyControlValue(command, dmxValue);
}

void LightingFixture::BuildControlSet(FixtureControlSet& set) const {
    const auto zoom = GetZoomAngles(*this).value_or(FixtureControlSet::Range());
    // Collected apart from `set`, because the steps below add manual ranges only where they find
    // none. Ranges that other fixtures had already put into `set` would otherwise suppress this
    // fixture's own.
    FixtureControlSet own;
    AddControllersTo(own, {.Zoom = zoom, .StrobeRate = {MinStrobeFrequency, MaxStrobeFrequency}});
    AddManualOptics(*this, own, zoom);
    AddFraming(*this, own);
    if (const LightingFixtureLightSource* source = LightSources.GetAt(0))
        AddLightSourceTraits(*source, own);

    std::int16_t index = 0;
    for (LightingFixtureWheel& wheel : Wheels) {
        const Uuid frames = wheel.FrameList ? wheel.FrameList->GetIdentifier() : Uuid();
        // The string joins the library identifier, the wheel's index and the frame list's
        // identifier. It is therefore equal for two fixtures exactly when these parts match, and
        // differs between the wheels of one fixture.
        own.AddWheel({&wheel, index, Format("{0}{1}{2}", LibraryIdentifier.ToString(), index, frames.ToString())});
        ++index;
    }
    set.Merge(own);
}

std::size_t LightingFixture::GetFeatureLastIndex(Feature feature) const {
    // Gives the last index, not a count: 12 cells give 11, and a single cell gives 0, as does a
    // feature outside the range.
    return IsBetween(feature, Feature::MasterIntensity, Feature::Led8) && CellCount > 1 ? CellCount - 1 : 0;
}

std::optional<Color> LightingFixture::GetFeatureColor(Feature feature) const {
    const LightingFixtureLightSource* source = LightSources.GetAt(0);
    return source ? GetAuxiliaryLedColor(feature, source->AuxiliaryColors) : std::nullopt;
}

std::optional<float> LightingFixture::GetMechanicalValue(Feature feature, std::size_t index) const {
    const std::scoped_lock lock(m_live->Lock);
    // Reads the previous state under the lock.
    const RealTime::MechanicalState& state = m_live->PreviousState();
    switch (feature) {
    case Feature::Shutter:
        if (!state.Cells.empty())
            return GetShutterReading(state.Cells.front());
        break;
    case Feature::BeamAngle:
        // Reverses the conversion in SetFeatureValue(): zoom 1 is the narrow end. Between 10 and
        // 50 degrees, zoom 0.25 reads as 10 + 40 * 0.75 = 40.
        if (const auto angles = GetZoomAngles(*this))
            return angles->From + (angles->To - angles->From) * (1 - state.Zoom);
        break;
    case Feature::SegmentHorizontal: return state.SegmentHorizontal;
    case Feature::SegmentVertical: return state.SegmentVertical;
    case Feature::ScaleHorizontal: return state.ScaleHorizontal;
    case Feature::ScaleVertical: return state.ScaleVertical;
    case Feature::KeystoneHorizontal: return state.KeystoneHorizontal;
    case Feature::KeystoneVertical: return state.KeystoneVertical;
    case Feature::FilamentAngle: return state.FilamentAngle;
    // Comes from the instance values, where SetFeatureValue() stores it, and not from the
    // mechanical state.
    case Feature::SlotFramesAngle: return GetInstanceValues().SlotFramesAngle;
    default: break;
    }
    return Fixture::GetMechanicalValue(feature, index);
}

std::optional<Fixture::FeatureControl> LightingFixture::GetFeatureControl(Feature feature, std::size_t index) const {
    // These take ways of their own, below.
    using enum FixtureFeature;
    // An empty result here does not mean that the feature cannot be set, only that it has no
    // single request with a converted value.
    if (!IsBetween(feature, Blinder, WheelSlot) || feature == BeamAngle || feature == SlotFramesAngle ||
        feature == Shutter || feature == WheelSlot)
        return std::nullopt;
    const auto request = GetFeatureRequest(feature, index);
    if (!request)
        return std::nullopt;
    return FeatureControl{.Request = *request, .IsAxis = IsBetween(feature, Pan, Pitch)};
}

// Returns false for a feature outside the settable range, and for a beam angle that the optics
// cannot change. `direct` skips the controllers, but only for features that CanBypassControllers()
// allows; `feedback` is passed on to whichever controller call is made.
bool LightingFixture::SetFeatureValue(Feature feature, std::size_t index, float value, bool direct,
                                      UniverseFeedbackBuffer* feedback) {
    if (!IsBetween(feature, Feature::Blinder, Feature::WheelSlot))
        return false;

    if (feature == Feature::BeamAngle) {
        const auto angles = GetZoomAngles(*this);
        if (!angles || angles->From == angles->To)
            return false;
        // Clamped first, so zoom stays within 0 to 1. Between 10 and 50 degrees, 40 gives 1 - 30 /
        // 40 = 0.25, and 60 is cut to 50 and gives 0.
        const float angle = std::max(angles->From, std::min(value, angles->To));
        const float zoom = 1 - (angle - angles->From) / (angles->To - angles->From);
        return SetFeatureValue(Feature::Zoom, index, zoom, direct, feedback);
    }

    if (feature == Feature::SlotFramesAngle) {
        EditInstanceValues([&](InstanceValues& values) { values.SlotFramesAngle = value; });
        UpdateSlotFramesAngle();
    } else if (feature == Feature::Shutter) {
        SetShutter(index, value, feedback);
    } else if (feature == Feature::WheelSlot) {
        SelectWheelSlot(index, value, feedback);
    } else if (const FeatureControl control = *GetFeatureControl(feature, index); !CanBypassControllers(feature)) {
        // No fallback to SetDirectly() here, so `direct` makes no difference for these features.
        DriveControl(control.Request, control.ToControlValue(value), feedback);
    } else if (direct || !SetControlValue(control.Request, control.ToControlValue(value), feedback)) {
        // Reached on request, or when no controller took the value.
        SetDirectly(feature, index, value);
    }
    return true;
}

// Drives the model and keeps the value, if the feature has a place for it, so that
// ApplyOpticsSettings() can replay it after a reset. The feature must have a request, as the
// result is dereferenced without a test.
void LightingFixture::SetDirectly(Feature feature, std::size_t index, float value) {
    GetMechanical().ApplyControl(*GetFeatureRequest(feature, index), value);
    EditInstanceValues([&](InstanceValues& values) {
        if (float* kept = FindInstanceValue(values, feature, index))
            *kept = value;
    });
    // The barndoors are moved by these two values, so they follow after the values have been
    // stored.
    if (feature == Feature::BladeInsertion || feature == Feature::FramingRotation)
        MoveBarndoors();
}

void LightingFixture::SetShutter(std::size_t cell, float value, UniverseFeedbackBuffer* feedback) {
    using Cell = RealTime::MechanicalState::CellState;
    MechanicalCommand request = *GetFeatureRequest(Feature::Shutter, cell);
    // Two special values stand for closed and open; anything else is a strobe frequency.
    if (value == Cell::ShutterClosed || value == Cell::ShutterOpen) {
        request.ControlMode = value == Cell::ShutterClosed ? CommandMode::ShutterClosed : CommandMode::ShutterOpen;
        return DriveControl(request, 0, feedback);
    }

    // The shutter's own command only starts the strobe, and takes no notice of its value.
    const float span = MaxStrobeFrequency - MinStrobeFrequency;
    // Scales the frequency to the range of the fixture: with limits of 1 and 11, a value of 6
    // gives 0.5. Equal limits give 0 instead of a division by zero.
    const float rate = span != 0 ? (value - MinStrobeFrequency) / span : 0;
    DriveControl(request, rate, feedback);
    // Carries the actual rate, for the same cell as the command before it.
    DriveControl(MechanicalCommand::For(Control::StrobeRate, CommandMode::None, request.FirstCell), rate, feedback);
}

void LightingFixture::SelectWheelSlot(std::size_t wheel, float position, UniverseFeedbackBuffer* feedback) {
    const auto request = [&](Control code, CommandMode mode) {
        // Turns the wheel index, counted from 0, into the number that commands use.
        return MechanicalCommand::For(code, mode, static_cast<std::uint16_t>(wheel + 1));
    };
    for (FixtureController& controller : Controllers) {
        for (const CommandMode mode : {CommandMode::Position, CommandMode::AlternatePosition}) {
            const MechanicalCommand stop = request(Control::WheelMode, mode);
            const MechanicalCommand select = request(Control::WheelSlot, mode);
            // Both commands must exist on the same controller and in the same mode. The order of
            // the tests also sends the stop before the slot, so that the wheel leaves its running
            // mode first. The first controller to take both ends the search.
            if (controller.Patch.IsPatched() && controller.HasControl(stop) && controller.HasControl(select) &&
                controller.SetControlValue(stop, 0, feedback) &&
                controller.SetControlValue(select, position + 1, feedback))
                return;
        }
    }
    // No controller could do it, so the model gets the same two commands in the same order.
    GetMechanical().ApplyControl(request(Control::WheelMode, CommandMode::Position), 0);
    GetMechanical().ApplyControl(request(Control::WheelSlot, CommandMode::Position), position + 1);
}

} // namespace Model::Base
