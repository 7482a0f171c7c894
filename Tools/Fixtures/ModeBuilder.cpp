/*
 * Builds a controller mode one channel after another. The methods describe a channel with a
 * CommandList and pass it to Add, which appends a parameter, so calls must follow the channel
 * order without gaps; Finish makes the mode from what has gathered. A command holds for a range of
 * levels and a range of cells. The cell number also serves as the number of a wheel, a blade or a
 * generic channel, and 0 stands for the fixture as a whole.
 */
#include "Tools/Fixtures/ModeBuilder.h"

#include "Tools/Fixtures/Channels.h"

#include <cassert>

namespace Tools::Fixtures {

using namespace Model::Base;
using namespace Vocabulary;
using Model::RealTime::CommandMode;
using Model::RealTime::Control;

namespace {

/// Adds the commands of one channel, a stretch of its levels at a time.
class CommandList {
public:
    // Both cells are included, and they apply to every command of the list.
    CommandList(std::uint16_t firstCell, std::uint16_t lastCell) : m_firstCell(firstCell), m_lastCell(lastCell) {}
    explicit CommandList(std::uint16_t cell) : CommandList(cell, cell) {}

    /// The commands that follow hold from `first` to `last`. Until the first call they hold for all of a byte.
    CommandList& At(int first, int last) {
        // Both levels are included. The stretch stays in force until the next call, so several
        // controls can share it.
        m_firstLevel = static_cast<std::uint16_t>(first);
        m_lastLevel = static_cast<std::uint16_t>(last);
        return *this;
    }

    // The value runs from `from` at the first level of the stretch to `to` at the last.
    CommandList& Sweep(Control code, CommandMode mode, float from = 0, float to = 1) {
        m_commands.push_back({{.Code = code, .ControlMode = mode, .FirstCell = m_firstCell, .LastCell = m_lastCell},
                              m_firstLevel,
                              m_lastLevel,
                              from,
                              to});
        return *this;
    }

    // A sweep between equal ends, so the level within the stretch makes no difference.
    CommandList& Set(Control code, CommandMode mode, float value = 0) { return Sweep(code, mode, value, value); }

    /// The two upper quarters of the channel.
    CommandList& Spin(Control mode, Control direction, Control speed) {
        // Both directions sweep the speed from 0 to 1, so it rises with the level in each quarter
        // and drops back to 0 where Backward begins.
        At(SpinLevels::Forward, SpinLevels::Backward - 1).Set(mode, CommandMode::Spin);
        Set(direction, CommandMode::Forward).Sweep(speed, CommandMode::Spin);
        At(SpinLevels::Backward, 255).Set(mode, CommandMode::Spin);
        return Set(direction, CommandMode::Backward).Sweep(speed, CommandMode::Spin);
    }

    /// From `-limit` to `limit` with 128 in the middle. Level 0 is the middle too, so that an unused channel does no
    /// harm.
    CommandList& Swivel(Control code, float limit) {
        // A sweep over 0 to 255 would have its middle at 127.5, between two levels. From 1 to 255
        // it falls on 128: with a limit of 30, level 1 gives -30, 128 gives 0 and 255 gives 30.
        return At(1, 255).Sweep(code, CommandMode::None, -limit, limit).At(0, 0).Set(code, CommandMode::None);
    }

    // Lets a chain of calls be passed to Add as it stands. The list is copied, not emptied.
    operator std::vector<FixtureControllerCommand>() const { return m_commands; }

private:
    std::uint16_t m_firstCell;
    std::uint16_t m_lastCell;
    std::uint16_t m_firstLevel = 0;
    std::uint16_t m_lastLevel = 255;
    std::vector<FixtureControllerCommand> m_commands;
};

/// Such a control belongs to no cell, and only a command that names none can be set from the control pane.
bool IsOfWholeFixture(Control control) {
    using enum Control;
    // The ranges follow the order of the enumerators in Control, so a control inserted within one
    // of them counts as belonging to the whole fixture.
    return control == Blinder || control == Focus || IsBetween(control, Iris, Frost) ||
           IsBetween(control, CyanFlag, FilamentAngle) || IsBetween(control, ScaleHorizontal, SegmentVertical);
}

} // namespace

// `channel` counts from zero and only serves the check: the parameter goes to the end whatever it
// says. Without asserts it is unused.
ModeBuilder& ModeBuilder::Add([[maybe_unused]] std::size_t channel, const String& name, Commands commands) {
    assert(channel == m_parameters.size());
    m_parameters.emplace_back(name).Commands = std::move(commands);
    return *this;
}

// Takes four channels. From channel 0, Pan is at 0 with its low byte at 1, and Tilt at 2 with its
// low byte at 3.
ModeBuilder& ModeBuilder::PanAndTilt(std::size_t channel) {
    for (const auto& [name, axis] : {std::pair{"Pan", Control::Pan}, {"Tilt", Control::Tilt}}) {
        Add(channel++, name, CommandList(1).At(0, 65535).Sweep(axis, CommandMode::Position));
        m_parameters.back().Type = FixtureControllerParameter::Types::SixteenBit;
        // `channel` has already moved on to the fine channel here, while back() is still the
        // coarse one. Both hold only until the next Add.
        m_parameters.back().LowByteIndex = static_cast<std::int16_t>(channel);
        // Has no commands of its own, as the coarse channel's command covers all 65536 values of
        // the pair.
        Add(channel++, Format("{0} fine", name), {});
    }
    return *this;
}

ModeBuilder& ModeBuilder::Fader(std::size_t channel, const String& name, Control control, float from, float to) {
    // Intensity is the one control here that takes the DirectColor mode. A `from` above `to` makes
    // the fader run backwards.
    const CommandMode mode = control == Control::Intensity ? CommandMode::DirectColor : CommandMode::None;
    CommandList commands = IsOfWholeFixture(control) ? CommandList(0) : CommandList(1, m_cellCount);
    return Add(channel, name, commands.Sweep(control, mode, from, to));
}

ModeBuilder& ModeBuilder::Generic(std::size_t channel, const String& name) {
    // The cell is the channel number counted from one, so each generic channel of a mode has its
    // own: channel 4 uses cell 5.
    return Add(channel, name,
               CommandList(static_cast<std::uint16_t>(channel + 1)).Sweep(Control::Generic, CommandMode::None));
}

ModeBuilder& ModeBuilder::Rgbw(std::size_t channel, std::uint16_t firstCell, std::uint16_t lastCell) {
    // Colours carry a cell number only if the mode has further cells to tell apart. A group is
    // named after its first cell, so cells 3 to 4 give "Red 3".
    const bool isAllCells = firstCell == 1 && lastCell == m_cellCount;
    int led = 0;
    for (const char* color : {"Red", "Green", "Blue", "White"}) {
        // Takes four channels, and relies on the four Led controls following one another in
        // Control.
        Add(channel++, isAllCells ? String(color) : Format("{0} {1}", color, firstCell),
            CommandList(firstCell, lastCell).Sweep(Control::Led1 + led++, CommandMode::DirectColor));
    }
    return *this;
}

ModeBuilder& ModeBuilder::Shutter(std::size_t channel) {
    CommandList commands(1, m_cellCount);
    // All three controls get the same mode, so the shutter and its rate agree on the kind of
    // strobe. Both sweep from 0 to 1, and the pulse stays at 0.
    const auto addStrobe = [&](int first, int last, CommandMode mode) {
        commands.At(first, last)
            .Sweep(Control::Shutter, mode)
            .Sweep(Control::StrobeRate, mode)
            .Set(Control::StrobePulse, mode);
    };
    // Each stretch ends one level below the start of the next, so the constants must rise in this
    // order to cover the channel without overlap.
    commands.At(ShutterLevels::Open, ShutterLevels::Closed - 1).Set(Control::Shutter, CommandMode::ShutterOpen);
    commands.At(ShutterLevels::Closed, ShutterLevels::Strobe - 1).Set(Control::Shutter, CommandMode::ShutterClosed);
    addStrobe(ShutterLevels::Strobe, ShutterLevels::RandomStrobe - 1, CommandMode::Strobe);
    addStrobe(ShutterLevels::RandomStrobe, 255, CommandMode::StrobeRandomPerFixture);
    return Add(channel, "Shutter", commands);
}

ModeBuilder& ModeBuilder::StrobeEffect(std::size_t channel) {
    CommandList commands(1, m_cellCount);
    commands.At(Strobe::Steady, Strobe::Regular - 1).Set(Control::Shutter, CommandMode::ShutterOpen);
    // Only this stretch sweeps its value. In the other three any level has the same effect.
    commands.At(Strobe::Regular, Strobe::Random - 1).Sweep(Control::Shutter, CommandMode::Strobe);
    commands.At(Strobe::Random, Strobe::SingleFlash - 1).Set(Control::Shutter, CommandMode::StrobeRandomPerFixture);
    commands.At(Strobe::SingleFlash, 255).Set(Control::Shutter, CommandMode::StrobeSinglePulse);
    return Add(channel, "Effect", commands);
}

// A wheel keeps the speed of its last spin, so the next two give it its full speed back wherever they position it.

ModeBuilder& ModeBuilder::Wheel(std::size_t channel, const String& name, std::uint16_t wheel, std::size_t slotCount) {
    // The slots must end before the spinning begins, or their stretches would run into it.
    assert(SlotLevel(slotCount) <= SpinLevels::Forward);
    CommandList commands(wheel);
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        // The last slot takes all the levels that remain below the spin. With three slots, the
        // first two end one level below their successor and the third goes on to Forward - 1.
        commands.At(SlotLevel(slot), (slot + 1 < slotCount ? SlotLevel(slot + 1) : SpinLevels::Forward) - 1);
        commands.Set(Control::WheelMode, CommandMode::Position).Set(Control::WheelSpeed, CommandMode::Position, 1);
        // Slots count from zero here but from one in the command, so the first gets the value 1.
        commands.Set(Control::WheelSlot, CommandMode::Position, static_cast<float>(slot + 1));
    }
    return Add(channel, name, commands.Spin(Control::WheelMode, Control::WheelDirection, Control::WheelSpeed));
}

ModeBuilder& ModeBuilder::Rotation(std::size_t channel, const String& name, std::uint16_t wheel) {
    constexpr int IndexLevels = SpinLevels::Forward;
    CommandList commands(wheel);
    commands.At(0, IndexLevels - 1).Set(Control::FrameMode, CommandMode::Position);
    commands.Set(Control::FrameSpeed, CommandMode::Position, 1);
    // Stops one step short of 360 degrees, which would repeat level 0. Were Forward 128, each
    // level would turn the frame by 2.8125 degrees and the last would give 357.1875.
    commands.Sweep(Control::FrameAngle, CommandMode::Position, 0, 360.0f * (IndexLevels - 1) / IndexLevels);
    return Add(channel, name, commands.Spin(Control::FrameMode, Control::FrameDirection, Control::FrameSpeed));
}

// The position moves evenly over the whole byte and can rest between two frames, unlike a wheel's
// slots. With six frames, level 0 shows frame 1, level 51 frame 2 and level 255 frame 6.
ModeBuilder& ModeBuilder::Scroll(std::size_t channel, std::size_t frameCount) {
    CommandList commands(1);
    commands.Set(Control::WheelMode, CommandMode::Position);
    return Add(channel, "Frame",
               commands.Sweep(Control::WheelSlot, CommandMode::Position, 1, static_cast<float>(frameCount)));
}

// Takes nine channels, two for each blade and one for the rotation. With all of them at 0,
// insertion, angles and rotation are 0 too.
ModeBuilder& ModeBuilder::Framing(std::size_t channel) {
    for (std::uint16_t blade = 1; blade <= 4; ++blade) {
        Add(channel++, Format("Blade {0}", blade),
            CommandList(blade).Sweep(Control::BladeInsertion, CommandMode::None));
        Add(channel++, Format("Blade {0} angle", blade), CommandList(blade).Swivel(Control::BladeAngle, 30));
    }
    // The rotation turns the four blades together, hence cell 0.
    return Add(channel, "Framing rotation", CommandList(0).Swivel(Control::FramingRotation, 60));
}

FixtureControllerMode ModeBuilder::Finish(const Uuid& libraryIdentifier) const {
    // The builder keeps its parameters and can finish again under another identifier. The cell
    // modes come last, once the mode has all its channels.
    FixtureControllerMode mode(libraryIdentifier, m_name, m_parameters);
    mode.BuildCellModes();
    return mode;
}

} // namespace Tools::Fixtures
