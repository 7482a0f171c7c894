/*
 * Works out what the control pane can offer for a fixture from the commands of its active modes,
 * its optics and its accessories. The constructor records the identity and the mode identifiers,
 * then flattens the commands into one list that the analyses search by code, cell and mode.
 * Matches compares only the identity and the modes, and the cache hands existing features to a
 * fixture that matches. So whatever an analysis reads must follow from these two; anything else
 * that can differ between such fixtures belongs in Identity.
 */
#include "UI/Support/ControlPane/FixtureFeatures.h"

#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Fixtures/Gobo.h"
#include "Model/Base/Lighting/LightingFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace UI::Support {

using Model::Base::ApertureTypes;
using Model::Base::Fixture;
using Model::Base::FixtureFeature;
using Model::Base::FixtureKinds;
using Model::Base::LightingFixture;
using Model::RealTime::CommandMode;
using Model::RealTime::Control;

namespace {

using Command = Model::Base::FixtureControllerCommand;
using CellSet = std::set<std::uint16_t>;

constexpr auto TwoEdgeFraming = static_cast<LightingFixture::FramingShutterStyles>(3);
constexpr float ManualFramingRotation = 90;

Uuid GetModeIdentifier(const Model::Base::FixtureController& controller) {
    const Model::Base::FixtureControllerMode* mode = controller.GetActiveMode();
    return mode ? mode->LibraryIdentifier : Uuid();
}

// Commands count cells from 1 with both ends included, while `cell` counts from 0: a command for 2
// to 4 reaches the indices 1, 2 and 3.
bool Reaches(const Command& command, std::uint16_t cell) {
    return command.FirstCell <= cell + 1 && cell + 1 <= command.LastCell;
}

/// Accepts the commands for a cell's first emitter that do not latch. Without modes it accepts any.
auto Drives(Control first, Control last, std::vector<CommandMode> modes = {}) {
    return [=](const Command& command) {
        return command.Selector == 0 && !command.Latch && IsBetween(command.Code, first, last) &&
               (modes.empty() || std::ranges::count(modes, command.ControlMode) > 0);
    };
}

FixtureFeatures::Cells GetCells(const Model::Base::LightingFixtureLightSource& source) {
    FixtureFeatures::Cells cells;
    CellSet seen;
    for (const auto& aperture : source.Apertures) {
        // Apertures with cells 3, 0, 1 and 3 give 2 and 0: a repeated cell counts once, and cell 0
        // is dropped, as its index would wrap to 65535.
        const auto cell = static_cast<std::uint16_t>(aperture.Cell - 1);
        if (aperture.Cell > 0 && seen.insert(cell).second)
            cells.push_back(cell);
    }
    return cells;
}

FixtureFeatures::Wheel AnalyseWheel(const Model::Base::LightingFixtureWheel& wheel) {
    if (!wheel.FrameList)
        return {};
    const bool otherGobos = wheel.FrameList->Frames.AnyOf([](const Model::Base::FrameList::Frame& frame) {
        return frame.Gobo && frame.Gobo->Type.Get() != Model::Base::Gobo::Types::AnimationDisc;
    });
    return {.OtherGobos = otherGobos, .OnlyAnimationDiscs = !otherGobos && wheel.FrameList->HasGobo()};
}

} // namespace

/// The commands of a fixture's active modes, in order.
class FixtureFeatures::Commands {
public:
    // The commands of all controllers share one list, so a cell's master intensity may come from
    // another controller than its LEDs. A controller without an active mode adds nothing.
    explicit Commands(const Fixture& fixture) {
        for (const Model::Base::FixtureController& controller : fixture.Controllers) {
            if (const Model::Base::FixtureControllerMode* mode = controller.GetActiveMode()) {
                for (const Model::Base::FixtureControllerParameter& parameter : mode->Parameters)
                    All.insert(All.end(), parameter.Commands.begin(), parameter.Commands.end());
            }
        }
    }

    std::vector<Command> All;

    // Looser than Drives: a latching command, or one for another emitter, counts too.
    bool Has(Control code) const { return std::ranges::find(All, code, &Command::Code) != All.end(); }

    /// Those of `cells` that an accepted command reaches, in the order of the commands.
    template <typename Filter>
    Cells Select(const Cells& cells, Filter accepts) const {
        // With cells 0, 1 and 2, a first command for cell 3 and a second for 1 to 3 give 2, 0, 1.
        // `seen` keeps the second from adding 2 again.
        Cells selected;
        CellSet seen;
        for (const Command& command : All) {
            if (!accepts(command))
                continue;
            for (const std::uint16_t cell : cells) {
                if (Reaches(command, cell) && seen.insert(cell).second)
                    selected.push_back(cell);
            }
        }
        return selected;
    }

    /// Every cell that an accepted command reaches.
    template <typename Filter>
    CellSet Collect(Filter accepts) const {
        CellSet cells;
        for (const Command& command : All) {
            if (!accepts(command))
                continue;
            // A range from 0 starts at 1, because number 0 would become index 65535. Unlike
            // Select, this is not limited to the cells of one light source.
            for (int number = std::max<int>(command.FirstCell, 1); number <= command.LastCell; ++number)
                cells.insert(static_cast<std::uint16_t>(number - 1));
        }
        return cells;
    }
};

std::vector<FixtureFeature> FixtureFeatures::LightSource::GetEmitterFeatures() const {
    std::vector<FixtureFeature> features;
    for (int slot = 0; slot < std::ssize(Emitter.Slots); ++slot) {
        // Bit n stands for slot n, and the features follow Intensity in slot order: flags of 5
        // give Intensity and Intensity + 2.
        if (Emitter.LedFlags & (1 << slot))
            features.push_back(FixtureFeature::Intensity + slot);
    }
    return features;
}

FixtureFeatures::Identity FixtureFeatures::Identity::Of(const Fixture& fixture) {
    Identity identity{fixture.GetFixtureKind(), fixture.LibraryIdentifier, fixture.LibraryRevision,
                      fixture.LibrarySchemeRevision};
    // Accessories and the slot can differ between fixtures of one library type, so they count
    // here. Other kinds of fixture keep these flags at false.
    if (const LightingFixture* lighting = LightingFixture::AsLightingFixture(&fixture)) {
        identity.Barndoors = lighting->ExternalAccessory.Get() == LightingFixture::AccessoryTypes::Barndoors;
        identity.IrisAccessory = lighting->InternalAccessory.Get() == LightingFixture::AccessoryTypes::Iris;
        identity.GoboSlot = lighting->HasGoboSlot && lighting->SlotFrames && lighting->SlotFrames->HasGobo();
        identity.ManuallyFocusable = lighting->IsManuallyFocusable;
        identity.TwoEdgeBlades = lighting->FramingShutters == TwoEdgeFraming;
        identity.CenterPivotBlades = lighting->FramingShutters == LightingFixture::FramingShutterStyles::Direct;
    }
    return identity;
}

FixtureFeatures::FixtureFeatures(const Fixture& fixture) : Type(Identity::Of(fixture)) {
    for (const Model::Base::FixtureController& controller : fixture.Controllers)
        ModeIdentifiers.push_back(GetModeIdentifier(controller));

    const Commands commands(fixture);
    // The kind is what makes the cast below valid. Shapes and motion fixtures return from here;
    // the others go on to the axes, as does a kind without a case.
    switch (Type.Kind) {
    case FixtureKinds::LightingFixture: AnalyseLighting(static_cast<const LightingFixture&>(fixture), commands); break;
    case FixtureKinds::LightingShape: AddLightSource(fixture, {0}, commands); return;
    case FixtureKinds::MotionFixture: AnalyseMotion(commands); return;
    case FixtureKinds::WaterJet: Pump = true; break;
    }

    for (int axis = 0; axis < std::ssize(AxisCells); ++axis) {
        // Relies on pan, tilt and pitch having consecutive codes. A latching command counts here,
        // which Drives would refuse. The order of the set makes the cells ascend.
        const CellSet cells = commands.Collect(
            [&](const Command& command) { return command.Selector == 0 && command.Code == Control::Pan + axis; });
        AxisCells[axis].assign(cells.begin(), cells.end());
    }
}

bool FixtureFeatures::Matches(const Fixture& fixture) const {
    if (Identity::Of(fixture) != Type || fixture.Controllers.GetCount() > ModeIdentifiers.size())
        return false;
    auto recorded = ModeIdentifiers.begin();
    return !fixture.Controllers.AnyOf([&](const auto& each) { return GetModeIdentifier(each) != *recorded++; });
}

void FixtureFeatures::AnalyseLighting(const LightingFixture& fixture, const Commands& commands) {
    using Kinds = Model::Base::LightingFixtureLightSource::Kinds;
    using Optics = Model::Base::LightingFixtureOptics;

    for (const Model::Base::LightingFixtureLightSource& source : fixture.LightSources) {
        const Cells cells = GetCells(source);
        // The reference holds only until the next AddLightSource, which may move the vector's
        // elements, so the entry is filled within this pass.
        LightSource& entry = AddLightSource(fixture, cells, commands);
        entry.ShutterCells = commands.Select(cells, Drives(Control::Shutter, Control::Shutter));
        entry.StrobeMinimum = fixture.MinStrobeFrequency;
        entry.StrobeMaximum = fixture.MaxStrobeFrequency;
        entry.FilamentAngle = source.ApertureType == ApertureTypes::Par &&
                              source.Optics.AnyOf([](const Optics& optics) { return optics.IsFixedAsymmetric(); });
        entry.Zoom = source.Optics.AnyOf([](const Optics& optics) {
            return optics.MinFieldHorizontalAngle != optics.MaxFieldHorizontalAngle ||
                   optics.MinFieldVerticalAngle != optics.MaxFieldVerticalAngle;
        });
        // A zoom needs optics whose field can vary; a zoom channel on fixed optics is ignored.
        entry.ZoomChannel = entry.Zoom && commands.Has(Control::Zoom);
        entry.Segment = source.Kind == Kinds::VideoDisplay;
        entry.Scale = source.Kind == Kinds::VideoProjector || source.Kind == Kinds::Laser;
        entry.Keystone = source.Kind == Kinds::VideoProjector;
    }
    for (const Model::Base::LightingFixtureWheel& wheel : fixture.Wheels)
        Wheels.push_back(AnalyseWheel(wheel));
    for (int flag = 0; flag < std::ssize(ColorFlags); ++flag)
        ColorFlags[flag] = commands.Has(Control::CyanFlag + flag);
    AnalyseFraming(fixture, commands);

    Blinder = commands.Has(Control::Blinder);
    IrisChannel = commands.Has(Control::Iris);
    // An accessory iris is offered without a channel too, and IrisChannel keeps the difference.
    // Focus works the same way.
    Iris = IrisChannel || Type.IrisAccessory;
    FocusChannel = commands.Has(Control::Focus);
    Focus = FocusChannel || Type.ManuallyFocusable;
    Frost = commands.Has(Control::Frost);
}

// Takes the first case that fits: barndoors, then blades with channels, then blades set by hand.
// Only the second sets FramingBlades, so fitted barndoors take precedence over the fixture's blade
// channels.
void FixtureFeatures::AnalyseFraming(const LightingFixture& fixture, const Commands& commands) {
    const auto turnByHand = [this] {
        FramingRotation = true;
        FramingRotationMinimum = -ManualFramingRotation;
        FramingRotationMaximum = ManualFramingRotation;
    };
    const bool hasEdges = commands.Has(Control::BladeEdgeA) || commands.Has(Control::BladeEdgeB);

    if (Type.Barndoors) {
        FramingShutters = true;
        const Model::Base::LightingFixtureLightSource* source = fixture.LightSources.GetAt(0);
        if (!source || GetApertureFamily(source->ApertureType) != Model::Base::ApertureFamilies::Rectangular)
            turnByHand();
    } else if (hasEdges || commands.Has(Control::BladeInsertion)) {
        FramingShutters = FramingBlades = true;
        FramingBladeAngles = hasEdges || commands.Has(Control::BladeAngle);
        for (const Command& command : commands.All) {
            if (command.Code != Control::FramingRotation)
                continue;
            FramingRotation = true;
            // Both limits start at 0, so a command from 10 to 45 degrees gives 0 to 45, and
            // several commands give the span of them all.
            FramingRotationMinimum = std::min({FramingRotationMinimum, command.ValueFrom, command.ValueTo});
            FramingRotationMaximum = std::max({FramingRotationMaximum, command.ValueFrom, command.ValueTo});
        }
    } else if (fixture.FramingShutters == LightingFixture::FramingShutterStyles::Manual || Type.CenterPivotBlades) {
        FramingShutters = FramingBladeAngles = true;
        turnByHand();
    }
}

void FixtureFeatures::AnalyseMotion(const Commands& commands) {
    Rotation = commands.Has(Control::Pan);
    for (const Command& command : commands.All) {
        // FirstCell picks the axis here: 1 is x, 2 is y and 3 is z. A command that starts at any
        // other cell is ignored.
        if (command.Code == Control::Generic && command.FirstCell >= 1 && command.FirstCell <= Motion.size())
            Motion[command.FirstCell - 1] = true;
    }
}

FixtureFeatures::LightSource& FixtureFeatures::AddLightSource(const Fixture& fixture, const Cells& cells,
                                                              const Commands& commands) {
    using enum CommandMode;
    // Taken before the new entry is added, so it is that entry's own index, by which emitters and
    // colorimetry are looked up. With too few emitters the entry keeps its default one.
    const std::size_t index = LightSources.size();
    LightSource& source = LightSources.emplace_back();
    if (const auto emitters = fixture.GetMechanical().GetParameters().Emitters; index < emitters.size())
        source.Emitter = emitters[index];
    source.Colorimetry = fixture.GetMechanical().GetColorimetry(index);

    const CellSet mastered = commands.Collect(Drives(Control::MasterIntensity, Control::MasterIntensity));
    const CellSet withPrimaries = commands.Collect(Drives(Control::Led1, Control::Led3, {DirectColor}));
    // Wider than drivesLed below: a latching LED command, or one in another mode, is enough to
    // keep a cell from being a plain dimmer.
    const CellSet withLeds =
        commands.Collect([](const Command& command) { return IsBetween(command.Code, Control::Led1, Control::Led8); });
    const auto isMastered = [&](std::uint16_t cell) { return mastered.contains(cell); };

    const auto drivesLamp = Drives(Control::Intensity, Control::Intensity, {DirectColor});
    const auto drivesLed = Drives(Control::Led1, Control::Led8, {DirectColor});
    source.DimmerCells = commands.Select(cells, drivesLamp);
    std::erase_if(source.DimmerCells, [&](std::uint16_t cell) { return isMastered(cell) || withLeds.contains(cell); });

    const Cells lit = commands.Select(cells, [&](const Command& each) { return drivesLamp(each) || drivesLed(each); });
    // A cell with Led2 goes to EmitterCells, one with just Led5 to DirectCells. So does a lamp
    // cell without LEDs; if it has no master it is in DimmerCells as well, and that list takes
    // precedence.
    for (const std::uint16_t cell : lit)
        (withPrimaries.contains(cell) ? source.EmitterCells : source.DirectCells).push_back(cell);
    // True as well when no cell is lit, so it says something only along with a list that is not
    // empty.
    source.EmitterIntensity = std::ranges::all_of(lit, isMastered);

    source.RgbCells =
        commands.Select(cells, Drives(Control::Primary1, Control::Primary3, {Primaries, AlternatePrimaries}));
    source.RgbIntensity = std::ranges::all_of(source.RgbCells, isMastered);
    source.HsiCells = commands.Select(cells, Drives(Control::Hue, Control::Saturation, {Hsl, AlternateHsl}));

    const auto drivesTemperature =
        Drives(Control::ColorTemperature, Control::ColorTemperature, {ColorTemperature, AlternateColorTemperature});
    // A command with NaN at either end gives no usable range, so it adds no cell either.
    const auto setsTemperature = [&](const Command& command) {
        return drivesTemperature(command) && !std::isnan(command.ValueFrom) && !std::isnan(command.ValueTo);
    };
    // Counts only commands that reach this source. The limits start at 0, so a command from 2700
    // to 6500 gives 0 to 6500.
    for (const Command& command : commands.All) {
        if (setsTemperature(command) && std::ranges::any_of(cells, std::bind_front(Reaches, command))) {
            source.TemperatureMinimum = std::min({source.TemperatureMinimum, command.ValueFrom, command.ValueTo});
            source.TemperatureMaximum = std::max({source.TemperatureMaximum, command.ValueFrom, command.ValueTo});
        }
    }
    source.TemperatureCells = commands.Select(cells, setsTemperature);
    // A cell stays only with a master intensity. The range was taken before this, so it still
    // covers the cells dropped here.
    std::erase_if(source.TemperatureCells, std::not_fn(isMastered));
    return source;
}

} // namespace UI::Support
