/*
 * Keeps the state of one emitter and turns it into light on demand. Apply looks a command's code
 * up in a table and gives the matching channel a target, Advance moves the channels towards their
 * targets, and Evaluate mixes their present values by the colour mode. A channel's position in the
 * table is also its index in m_channels and its bit in m_awayChannels. The mixed colour is cached,
 * so whatever changes a channel's value or the mode must drop it.
 */
#include "Model/RealTime/EmitterComponents.h"

#include "Model/RealTime/EmitterMixer.h"

#include <algorithm>
#include <bit>
#include <ranges>
#include <utility>

namespace Model::RealTime {

namespace {

struct ColorChannel {
    Control Code;

    /// The colour mode that a latching command holds the emitter in until it is released.
    CommandMode PinnedMode = CommandMode::None;

    /// Whether a latching command sets the channel in any colour mode. Other commands need the emitter's mode.
    bool LatchAnyMode = false;

    /// A temperature jumps. The other channels are levels, which lag with the lamp.
    bool IsTemperature = false;
};

// The order matters: GetIntensityLevels expects the intensity at 0 and the LEDs at 1 to 8. Led3,
// for instance, is code 102, position 3 and bit 8 of the mask. Hue, saturation and lightness pin
// no mode and take values only in the emitter's present one.
constexpr std::array<ColorChannel, 17> ColorChannels{{
    {Control::Intensity, CommandMode::DirectColor, true},
    {Control::Led1, CommandMode::DirectColor, true},
    {Control::Led2, CommandMode::DirectColor, true},
    {Control::Led3, CommandMode::DirectColor, true},
    {Control::Led4, CommandMode::DirectColor, true},
    {Control::Led5, CommandMode::DirectColor, true},
    {Control::Led6, CommandMode::DirectColor, true},
    {Control::Led7, CommandMode::DirectColor, true},
    {Control::Led8, CommandMode::DirectColor, true},
    {Control::ColorTemperature, CommandMode::ColorTemperature, false, true},
    {Control::Primary1, CommandMode::Primaries, true},
    {Control::Primary2, CommandMode::Primaries, true},
    {Control::Primary3, CommandMode::Primaries, true},
    {Control::Hue},
    {Control::Saturation},
    {Control::Lightness},
    {Control::WhitePoint, CommandMode::None, false, true},
}};

// The code of Saturation, the largest in the table. A row with a higher code would make at() fail
// while the lookup is built, which stops compilation.
constexpr std::size_t HighestColorCode = 122;
constexpr std::uint8_t NoColorChannel = 0xFF;

/// The position in `ColorChannels` of each code. Every evaluation looks up a dozen channels of every cell.
constexpr auto ColorChannelsByCode = [] {
    std::array<std::uint8_t, HighestColorCode + 1> positions{};
    // Zero is a valid position, that of Intensity, so codes without a channel need a marker of
    // their own.
    positions.fill(NoColorChannel);
    for (std::size_t index = 0; index < ColorChannels.size(); ++index)
        positions.at(static_cast<std::size_t>(ColorChannels[index].Code)) = static_cast<std::uint8_t>(index);
    return positions;
}();

std::optional<std::size_t> FindColorChannel(Control code) {
    // A negative code turns into a huge unsigned number here, so the one range check below rejects
    // it too.
    const auto number = static_cast<std::size_t>(code);
    if (number >= ColorChannelsByCode.size() || ColorChannelsByCode[number] == NoColorChannel)
        return std::nullopt;
    return ColorChannelsByCode[number];
}

} // namespace

bool EmitterComponents::Handles(Control code) {
    // The ranges lean on the numbering of the codes: ColorMode to WhitePoint is 112 to 117, which
    // leaves out CellIntensity at 111, and Hue to Saturation takes in Lightness at 121.
    return ShutterComponent::Handles(code) || code == Control::Intensity ||
           IsBetween(code, Control::Led1, Control::Led8) || code == Control::MasterIntensity ||
           IsBetween(code, Control::ColorMode, Control::WhitePoint) ||
           IsBetween(code, Control::Hue, Control::Saturation);
}

void EmitterComponents::GetIntensityLevels(float& master, float& intensity, std::array<float, 8>& leds) const {
    // The reads below use fixed positions instead of a lookup, so these checks stop compilation if
    // the table is reordered.
    static_assert(ColorChannels[0].Code == Control::Intensity);
    static_assert(std::ranges::all_of(std::views::iota(std::size_t{0}, std::size_t{8}), [](std::size_t led) {
        return ColorChannels[1 + led].Code == Control::Led1 + led;
    }));
    master = m_master.Current;
    intensity = m_channels[0].Current;
    // Unrolled, as every evaluation of a cell reads them.
    [&]<std::size_t... Leds>(std::index_sequence<Leds...>) {
        ((leds[Leds] = m_channels[1 + Leds].Current), ...);
    }(std::make_index_sequence<8>());
}

// ColorMode is handled by Apply but has no component, so it finds nothing here. GetLevel uses the
// result unchecked and must be given only codes that have one.
const MechanicalComponent* EmitterComponents::Find(Control code) const {
    if (code == Control::MasterIntensity)
        return &m_master;
    if (const auto index = FindColorChannel(code))
        return &m_channels[*index];
    return ShutterComponent::Handles(code) ? &m_shutter : nullptr;
}

Vector3f EmitterComponents::Evaluate(const EmitterParameters& emitter, const MechanicalColorimetry& colorimetry,
                                     bool invertColorMix) const {
    // A lone filament changes colour as it dims, so the master has to go into its level: an
    // intensity of 0.5 and a master of 0.5 give the colour of a lamp at 0.25. In the mix below the
    // master only scales, which is why that colour can be cached without it. Inversion does not
    // touch this case.
    if (m_colorMode == CommandMode::DirectColor && emitter.Incandescent &&
        emitter.LedFlags == EmitterParameters::LampSlot)
        return TungstenColor(emitter.Slots[0], GetLevel(Control::Intensity) * m_master.Current);

    // The cache remembers only the inversion it was mixed with. A change of emitter goes unnoticed
    // until Initialize or Reset drops the mix.
    if (!m_mixed || m_mixed->Inverted != invertColorMix)
        m_mixed = {EmitterMixer(*this, emitter, colorimetry, invertColorMix).Mix(), invertColorMix};
    return m_mixed->Color * m_master.Current;
}

void EmitterComponents::Initialize(float lampLag, const MechanicalParameters::StrobeLimits& strobeLimits) {
    static_assert(ColorChannels.size() == ColorChannelCount);

    m_shutter.SetLimits(strobeLimits);
    m_master.MinimumTime = lampLag;
    for (std::size_t i = 0; i < ColorChannelCount; ++i)
        m_channels[i].MinimumTime = ColorChannels[i].IsTemperature ? 0 : lampLag;
    m_mixed.reset();
}

void EmitterComponents::Reset(CommandMode defaultMode) {
    m_shutter.Reset();
    // The master rests at 1 and the channels at 0, so the emitter starts dark but answers its
    // first intensity command without one for the master.
    m_master.Reset(1);
    for (MechanicalComponent& channel : m_channels)
        channel.Reset(0);
    m_colorMode = defaultMode;
    m_modeLatched = m_modeChanged = m_driven = m_channelsMoving = false;
    m_awayChannels = 0;
    m_mixed.reset();
}

ControlResult EmitterComponents::Apply(const MechanicalCommand& command, float value, std::uint32_t fixturePhase,
                                       MechanicalStep& step) {
    if (ShutterComponent::Handles(command.Code))
        return m_shutter.Apply(command, value, fixturePhase, step);
    if (command.Code == Control::ColorMode)
        return SelectColorMode(command, step);
    if (command.Code == Control::MasterIntensity) {
        m_master.SetTarget(value, command.Latch, step);
        return ControlResult::Applied;
    }

    const auto index = FindColorChannel(command.Code);
    if (!index)
        return ControlResult::Missed;

    const ColorChannel& channel = ColorChannels[*index];
    // The mode switches before the check below, which then compares with the new mode. A latching
    // temperature command needs this: its row has no LatchAnyMode, so in DirectColor it would
    // otherwise be missed.
    if (command.Latch && channel.PinnedMode != CommandMode::None)
        SetColorMode(channel.PinnedMode, true, step);
    if (command.ControlMode != m_colorMode && !(command.Latch && channel.LatchAnyMode))
        return ControlResult::Missed;

    m_channels[*index].SetTarget(value, command.Latch, step);
    m_driven = m_channelsMoving = true;
    // The bit is set even if the channel already stands at the value; the next Advance clears it
    // again.
    m_awayChannels |= 1u << *index;
    return ControlResult::Applied;
}

ControlResult EmitterComponents::SelectColorMode(const MechanicalCommand& command, MechanicalStep& step) {
    // A mode held by a latch outranks a plain selection. The test must come first, since
    // SetColorMode would overwrite the latch flag. Such a command still counts as applied, and so
    // does one that selects the present mode.
    if ((m_modeLatched && !command.Latch) || !SetColorMode(command.ControlMode, command.Latch, step))
        return ControlResult::Applied;

    // A newly selected mode starts from the emitter's own white, not from a temperature left by an
    // earlier one.
    const std::size_t temperature = *FindColorChannel(Control::ColorTemperature);
    m_channels[temperature].SetTarget(0, false, step);
    m_channelsMoving = true;
    m_awayChannels |= 1u << temperature;
    return ControlResult::ModeChanged;
}

bool EmitterComponents::SetColorMode(CommandMode mode, bool latched, MechanicalStep& step) {
    // Set before the comparison, so that selecting the present mode again can still pin or unpin
    // it.
    m_modeLatched = latched;
    if (mode == m_colorMode)
        return false;

    m_colorMode = mode;
    // Apply and Release have no other way to report the change as such, so the flag keeps it for
    // the next Advance.
    m_modeChanged = step.Moving = true;
    m_mixed.reset();
    return true;
}

void EmitterComponents::Release(const MechanicalCommand& command, CommandMode defaultMode, MechanicalStep& step) {
    if (MechanicalComponent* component = FindComponent(command.Code); component && command.Code != Control::WhitePoint)
        component->Latched = false;

    const auto index = FindColorChannel(command.Code);
    // Only a latching command pins a mode, so only its release returns the emitter to the default.
    // Releasing a plain Led2 command leaves the mode alone.
    const bool pinned = command.Latch && index && ColorChannels[*index].PinnedMode != CommandMode::None;
    if (pinned || command.Code == Control::ColorMode)
        SetColorMode(defaultMode, false, step);
}

void EmitterComponents::Advance(MechanicalStep& step) {
    m_shutter.Advance(step);
    m_master.Advance(step);
    // Reported once, and before the early return, or a mode change with all channels at rest would
    // be lost.
    step.Changed |= std::exchange(m_modeChanged, false);
    if (!m_channelsMoving)
        return;

    // Only the channels away from their targets: those at rest need no stamp, as a move from rest takes its start
    // from the command.
    MechanicalStep channelStep{step.Time, step.Immediate};
    // Walks a copy of the mask from the lowest bit up, so bits can be cleared in the original
    // meanwhile. A mask of binary 100010 visits channels 1 and 5.
    for (std::uint32_t channels = m_awayChannels; channels != 0; channels &= channels - 1) {
        const int index = std::countr_zero(channels);
        MechanicalComponent& channel = m_channels[index];
        channel.Advance(channelStep);
        if (channel.Current == channel.Target)
            m_awayChannels &= ~(1u << index);
    }
    // The channels have a step of their own so that a moving shutter or master, neither of which
    // is part of the mix, does not force a new one.
    if (channelStep.Changed)
        m_mixed.reset();

    m_channelsMoving = channelStep.Moving;
    step.Moving |= channelStep.Moving;
    step.Changed |= channelStep.Changed;
}

} // namespace Model::RealTime
