/*
 * Turns the DMX levels of one fixture mode into control values and control values back into
 * levels. Decoding hands each parameter its byte or pair of bytes without force, and repeats the
 * pass with force when a parameter reports a change. Encoding first looks for the nearest value
 * that the parameters can produce, then for the first parameter that has a level for it, and
 * stores the resulting bytes together. Encoding, `HasControl` and the decoding of changes use
 * tables that `BuildCellModes` derives from the parameters, and fall back to a walk over every
 * parameter while the recorded count differs from the present one.
 */
#include "Model/Base/Fixtures/FixtureControllerMode.h"

#include "Model/Base/Project/Universe.h"
#include "Model/Base/Project/UniverseFeedbackBuffer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <ranges>

namespace Model::Base {

namespace {

// `Channel` counts from 0 in the universe. It is wider than a DMX channel needs, so that a start
// plus an offset past the end is still seen as too large and does not wrap round.
struct ChannelLevel {
    std::size_t Channel;
    std::uint8_t Level;
};

// Latching commands are left out here as they are from the command index, so the cell modes and
// the index speak of the same commands.
bool NamesColorMode(const FixtureControllerCommand& command) {
    using enum RealTime::Control;
    const RealTime::Control code = command.Code;
    return !command.Latch && (code == Intensity || IsBetween(code, Led1, Led8) ||
                              IsBetween(code, ColorMode, Primary3) || IsBetween(code, Hue, Saturation));
}

/// Where the low byte of a 16-bit parameter lies, if that is among the first `count` channels.
std::optional<std::size_t> FindLowByte(const FixtureControllerParameter& parameter, std::size_t count) {
    // `std::cmp_greater_equal` compares the true values, so a negative index would count as less
    // than `count` and pass. That is why it is tested for separately.
    if (parameter.Type != FixtureControllerParameter::Types::SixteenBit || parameter.LowByteIndex < 0 ||
        std::cmp_greater_equal(parameter.LowByteIndex, count))
        return std::nullopt;
    return parameter.LowByteIndex;
}

/// The first and the last place at which two runs of levels of one length differ, if they do. They are compared eight
/// bytes at a time, the last eight of a run that is no multiple of eight overlapping the eight before them.
std::optional<std::pair<std::size_t, std::size_t>> FindDifferences(std::span<const std::uint8_t> levels,
                                                                   std::span<const std::uint8_t> previous) {
    constexpr std::size_t Word = sizeof(std::uint64_t);
    static_assert(std::endian::native == std::endian::little, "The first byte of a word is its lowest.");
    const std::size_t count = levels.size();
    // A run shorter than a word cannot be loaded as one, so it is compared byte by byte. An empty
    // run counts as alike.
    if (count < Word) {
        std::size_t first = 0;
        while (first < count && levels[first] == previous[first])
            ++first;
        if (first == count)
            return std::nullopt;
        std::size_t last = count - 1;
        // This needs no bound, because the walk meets the difference at `first` at the latest.
        while (levels[last] == previous[last])
            --last;
        return std::pair(first, last);
    }
    // The bits in which the words at `at` differ.
    const auto differ = [&](std::size_t at) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        // Copying into the integers allows `at` to be any offset, aligned or not.
        std::memcpy(&a, &levels[at], Word);
        std::memcpy(&b, &previous[at], Word);
        return a ^ b;
    };
    const std::size_t lastWord = count - Word;
    std::size_t first = 0;
    // With 20 levels `lastWord` is 12 and the words start at 0, 8 and 12. The clamp keeps the last
    // load inside the run, at the price of comparing bytes 12 to 15 twice.
    for (std::size_t at = 0;; at += Word) {
        const std::size_t word = std::min(at, lastWord);
        if (const std::uint64_t bits = differ(word); bits != 0) {
            // The lowest set bit lies in the first byte that differs. With `word` 8 and 17
            // trailing zeros the result is 8 + 17 / 8 = 10.
            first = word + static_cast<std::size_t>(std::countr_zero(bits)) / 8;
            break;
        }
        if (word == lastWord)
            return std::nullopt;
    }
    // The word that holds the first difference ends this walk at the latest.
    for (std::size_t at = lastWord;; at = at >= Word ? at - Word : 0) {
        // The highest set bit lies in the last byte that differs. With `at` 12 and 9 leading zeros
        // that is 12 + 7 - 1 = 18. For 20 levels the walk starts words at 12, 4 and 0, the step to
        // 0 keeping `at` from wrapping.
        if (const std::uint64_t bits = differ(at); bits != 0)
            return std::pair(first, at + Word - 1 - static_cast<std::size_t>(std::countl_zero(bits)) / 8);
    }
}

/// Makes `previous` as `levels` again from `first` to `last`, where `FindDifferences` found the two to differ.
/// Elsewhere they are alike, so whole words are copied.
void CopyDifferences(std::span<const std::uint8_t> levels, std::span<std::uint8_t> previous, std::size_t first,
                     std::size_t last) {
    constexpr std::size_t Word = sizeof(std::uint64_t);
    const std::size_t count = levels.size();
    if (count < Word) {
        // The end is formed by adding 1 to the address of the last element, because `last + 1` may
        // be no valid index.
        std::copy(&levels[first], &levels[last] + 1, &previous[first]);
        return;
    }
    // With 20 levels and differences from 10 to 13, one copy of bytes 10 to 17 is enough. Had they
    // begun at 15, the clamp would have moved the copy back to 12 to 19. A clamped word reaches
    // the end of the run, so the loop ends there.
    for (std::size_t at = first;; at += Word) {
        const std::size_t word = std::min(at, count - Word);
        std::memcpy(&previous[word], &levels[word], Word);
        if (word + Word > last)
            return;
    }
}

/// The universe merges only once, so that no fixture sees half of a 16-bit value.
void PutLevels(Universe& universe, std::span<const ChannelLevel> levels, UniverseFeedbackBuffer* feedback) {
    // Only live levels are withheld from a linked universe; feedback is still recorded for it.
    if (!feedback && universe.IsLinked())
        return;
    bool stored = false;
    for (const auto& [channel, level] : levels) {
        // The test comes before the cast to 16 bits, which could otherwise turn a channel past the
        // end into a valid one. One byte of a pair may be dropped here while the other is stored.
        if (channel >= Universe::ChannelCount)
            continue;
        if (feedback) {
            feedback->SetDmxLevel(&universe, static_cast<std::uint16_t>(channel), level);
        } else {
            universe.SetLiveLevels(channel, {&level, 1});
            stored = true;
        }
    }
    if (stored)
        universe.UpdateLevels();
}

} // namespace

// A null name is shown as an empty one. The plural starts at two channels, so a mode without
// parameters reads "0 ch".
String FixtureControllerMode::GetDisplayText() const {
    const String name = Name.IsNull() ? String::Empty : Name;
    return Format(Parameters.size() > 1 ? "{0}, {1} chs" : "{0}, {1} ch", name, Parameters.size());
}

// The tables refer to parameters by index and hold no pointers, so copies of them fit the cloned
// parameters. The indexed count goes along, and so a stale index stays stale in the clone.
FixtureControllerMode FixtureControllerMode::Clone() const {
    FixtureControllerMode clone(LibraryIdentifier, Name);
    clone.Parameters.reserve(Parameters.size());
    for (const FixtureControllerParameter& parameter : Parameters)
        clone.Parameters.push_back(parameter.Clone());
    clone.m_cellModes = m_cellModes;
    clone.m_commandIndex = m_commandIndex;
    clone.m_layouts = m_layouts;
    clone.m_sixteenBitParameters = m_sixteenBitParameters;
    clone.m_lowBytes = m_lowBytes;
    clone.m_indexedParameterCount = m_indexedParameterCount;
    return clone;
}

// The tables are built in the order index, layouts, cell modes. The cell modes depend on the order
// of parameters and of their commands, since the first command to name a mode for a cell decides
// it.
void FixtureControllerMode::BuildCellModes() {
    m_commandIndex.clear();
    for (std::size_t index = 0; index < Parameters.size(); ++index) {
        for (const FixtureControllerCommand& command : Parameters[index].Commands) {
            if (!command.Latch)
                m_commandIndex.push_back({command.Code, static_cast<std::uint32_t>(index), command.ControlMode,
                                          command.FirstCell, command.LastCell});
        }
    }
    // The default comparison follows the order of the members, control first and parameter second.
    // The binary searches by control and the skipping of repeated parameters both rely on it.
    std::ranges::sort(m_commandIndex);
    // Commands of one parameter that differ only in their DMX or value ranges give equal entries,
    // which the sort has made neighbours.
    const auto [first, last] = std::ranges::unique(m_commandIndex);
    m_commandIndex.erase(first, last);
    m_commandIndex.shrink_to_fit();
    m_layouts.clear();
    m_sixteenBitParameters.clear();
    // This is an empty range: with no 16-bit parameter, every changed channel lies before the
    // least low byte, and `WidenToHighBytes` returns at once.
    m_lowBytes = {SIZE_MAX, 0};
    for (const FixtureControllerParameter& parameter : Parameters) {
        if (parameter.Type == FixtureControllerParameter::Types::EightBit)
            m_layouts.push_back(EightBitLayout);
        else if (parameter.Type == FixtureControllerParameter::Types::SixteenBit)
            m_layouts.push_back(parameter.LowByteIndex);
        else
            m_layouts.push_back(FixtureControllerParameter::NoLowByte);
        // The layout just added belongs to the parameter at `size() - 1`, which is also the place
        // of its high byte. Negative layouts have no low byte to note.
        if (const std::int32_t low = m_layouts.back(); low >= 0) {
            m_sixteenBitParameters.push_back(static_cast<std::uint32_t>(m_layouts.size() - 1));
            m_lowBytes = {std::min<std::size_t>(m_lowBytes.first, low), std::max<std::size_t>(m_lowBytes.second, low)};
        }
    }
    // Set once the index and the layouts are complete, as `IsIndexed` then lets them be used. It
    // compares the count alone, so an edit that keeps the number of parameters also calls for
    // another build.
    m_indexedParameterCount = Parameters.size();

    for (const FixtureControllerParameter& parameter : Parameters) {
        for (const FixtureControllerCommand& command : parameter.Commands) {
            if (!NamesColorMode(command) || command.Selector >= m_cellModes.size())
                continue;
            auto& modes = m_cellModes[command.Selector];
            modes.resize(std::max<std::size_t>(modes.size(), command.LastCell));
            // Commands count cells from 1 and the table from 0, so cells 3 to 5 fill places 2 to
            // 4. A first cell of 0 is raised to 1, and a command with both cells 0 fills nothing.
            for (std::size_t cell = std::max<std::size_t>(command.FirstCell, 1); cell <= command.LastCell; ++cell) {
                if (modes[cell - 1] == RealTime::CommandMode::None)
                    modes[cell - 1] = command.ControlMode;
            }
        }
    }
}

// A cell that no command reached may lie past the end of the vector and yields `None`. The
// selector is not checked, so it must be 0 or 1.
RealTime::CommandMode FixtureControllerMode::GetCellMode(std::size_t cell, std::size_t selector) const {
    const auto& modes = m_cellModes[selector];
    return cell < modes.size() ? modes[cell] : RealTime::CommandMode::None;
}

// The result tells whether a visit ended the walk. A visitor must still check the commands itself,
// because the fallback also offers parameters that have none for the control.
template <typename Visit>
bool FixtureControllerMode::VisitParametersFor(RealTime::Control code, Visit&& visit) const {
    if (!IsIndexed()) {
        for (std::size_t index = 0; index < Parameters.size(); ++index) {
            if (visit(index))
                return true;
        }
        return false;
    }
    // One parameter can have several entries for a control, with other modes or cells. They lie
    // side by side, so remembering the previous one is enough to visit each parameter once. While
    // empty, it equals no index, not even 0.
    std::optional<std::uint32_t> last;
    for (const IndexEntry& entry : std::ranges::equal_range(m_commandIndex, code, std::less{}, &IndexEntry::Code)) {
        if (entry.Parameter != last && visit(entry.Parameter))
            return true;
        last = entry.Parameter;
    }
    return false;
}

// Cells and mode must fit within one and the same command. A command for cells 1 to 8 serves a
// request for 3 to 4 but not one for 7 to 9.
bool FixtureControllerMode::HasControl(const RealTime::MechanicalCommand& request) const {
    const bool anyCells = request.FirstCell == 0 && request.LastCell == 0;
    const bool anyMode = request.ControlMode == RealTime::CommandMode::None;
    // It is generic so that index entries and the commands themselves are judged by the same rule.
    const auto fits = [&](const auto& command) {
        return (anyCells || (command.FirstCell <= request.FirstCell && command.LastCell >= request.LastCell)) &&
               (anyMode || command.ControlMode == request.ControlMode);
    };
    // The index holds all that is asked, so the parameters stay untouched.
    if (IsIndexed())
        return std::ranges::any_of(
            std::ranges::equal_range(m_commandIndex, request.Code, std::less{}, &IndexEntry::Code), fits);
    return std::ranges::any_of(Parameters, [&](const FixtureControllerParameter& parameter) {
        return std::ranges::any_of(parameter.Commands, [&](const FixtureControllerCommand& command) {
            return !command.Latch && command.Code == request.Code && fits(command);
        });
    });
}

// At most two passes are made. What the forced one reports is dropped, so a further change of mode
// there starts no third.
void FixtureControllerMode::ApplyDmxLevels(Fixture& fixture, std::span<const std::uint8_t> levels) {
    // After a change of mode or the end of a hold, channels that the fixture ignored may count.
    if (SetDmxValues(fixture, levels, false))
        SetDmxValues(fixture, levels, true);
}

// A 16-bit parameter stands at the index of its high byte, so a change to its low byte must lead
// back there. With a parameter at 2 whose low byte is at 10, changes from 10 to 11 widen the range
// to 2 to 11.
std::pair<std::size_t, std::size_t>
FixtureControllerMode::WidenToHighBytes(std::size_t firstChanged, std::size_t lastChanged, std::size_t count) const {
    std::pair range(firstChanged, lastChanged);
    if (firstChanged > m_lowBytes.second || lastChanged < m_lowBytes.first)
        return range;
    // Low bytes are held against the changed channels and not against the growing range, so that
    // one widening does not cause another. A parameter whose high byte lies beyond the levels is
    // left out.
    for (const std::uint32_t index : m_sixteenBitParameters) {
        const auto low = static_cast<std::size_t>(m_layouts[index]);
        if (index < count && low >= firstChanged && low <= lastChanged)
            range = {std::min<std::size_t>(range.first, index), std::max<std::size_t>(range.second, index)};
    }
    return range;
}

// Channels changed beyond the last parameter decode nothing when the mode is indexed, yet
// `previous` is brought up to date and the result is true.
bool FixtureControllerMode::ApplyChangedDmxLevels(Fixture& fixture, std::span<const std::uint8_t> levels,
                                                  std::span<std::uint8_t> previous) {
    assert(levels.size() == previous.size());
    const auto differences = FindDifferences(levels, previous);
    if (!differences)
        return false;
    const auto [firstChanged, lastChanged] = *differences;
    const std::size_t count = std::min(levels.size(), Parameters.size());
    bool changed = false;
    if (!IsIndexed()) {
        changed = SetDmxValues(fixture, levels, false);
    } else if (firstChanged < count) {
        // Each decoding leaves every parameter with its last value, so one whose bytes are as they were would do
        // nothing. It is passed by on the layout alone: with thousands of fixtures the parameters are most of what a
        // decoding reads. Most often a few neighbouring channels change, so only the parameters from the first changed
        // byte to the last, and the 16-bit ones whose low byte lies there, are looked at, still in their order.
        const auto changedAt = [&](std::size_t index) { return levels[index] != previous[index]; };
        // `firstChanged` is below `count` here, so `count - 1` cannot wrap.
        const auto [first, last] = WidenToHighBytes(firstChanged, std::min(lastChanged, count - 1), count);
        for (std::size_t index = first; index <= last; ++index) {
            const std::int32_t layout = m_layouts[index];
            if (layout == EightBitLayout) {
                if (changedAt(index))
                    changed |= Parameters[index].SetDmxValue(fixture, levels[index], false);
            } else if (layout >= 0 && std::cmp_less(layout, count) && (changedAt(index) || changedAt(layout))) {
                // A high byte of 0x12 and a low byte of 0x34 give 0x1234, or 4660.
                const auto value = static_cast<std::uint16_t>(levels[index] << 8 | levels[layout]);
                changed |= Parameters[index].SetDmxValue(fixture, value, false);
            }
        }
    }
    // This has to follow the loop, which still compares with the old levels.
    CopyDifferences(levels, previous, firstChanged, lastChanged);
    if (changed)
        SetDmxValues(fixture, levels, true);
    return true;
}

// `|=` does not cut the evaluation short, so the parameters after one that reports a change are
// decoded as well.
bool FixtureControllerMode::SetDmxValues(Fixture& fixture, std::span<const std::uint8_t> levels, bool force) {
    const std::size_t count = std::min(levels.size(), Parameters.size());
    bool changed = false;
    for (std::size_t index = 0; index < count; ++index) {
        FixtureControllerParameter& parameter = Parameters[index];
        if (parameter.Type == FixtureControllerParameter::Types::EightBit)
            changed |= parameter.SetDmxValue(fixture, levels[index], force);
        else if (const auto low = FindLowByte(parameter, count))
            changed |=
                parameter.SetDmxValue(fixture, static_cast<std::uint16_t>(levels[index] << 8 | levels[*low]), force);
    }
    return changed;
}

// The next `ApplyDmxLevels` then applies every value anew. `ApplyChangedDmxLevels` would still
// pass by bytes that equal its `previous`.
void FixtureControllerMode::ResetDmxState() {
    for (FixtureControllerParameter& parameter : Parameters)
        parameter.ResetDmxState();
}

// The visitor returns false throughout so that all candidates are seen; of two equally near the
// earlier stays. A NaN is refused because no later candidate could compare as nearer than it.
std::optional<float> FixtureControllerMode::FindNearestValue(const RealTime::MechanicalCommand& request,
                                                             float value) const {
    std::optional<float> nearest;
    VisitParametersFor(request.Code, [&](std::size_t index) {
        const auto candidate = Parameters[index].FindNearestValue(request, value);
        if (candidate && !std::isnan(*candidate) &&
            (!nearest || std::abs(value - *candidate) < std::abs(value - *nearest)))
            nearest = candidate;
        return false;
    });
    return nearest;
}

// The value is settled over all parameters before a level is sought, so a channel that contains it
// is preferred to an earlier one that merely comes close.
std::optional<FixtureControllerMode::DmxWrite>
FixtureControllerMode::EncodeDmxLevels(const RealTime::MechanicalCommand& request, float value) const {
    const auto nearest = FindNearestValue(request, value);
    if (!nearest)
        return std::nullopt;

    std::optional<DmxWrite> write;
    VisitParametersFor(request.Code, [&](std::size_t index) {
        const FixtureControllerParameter& parameter = Parameters[index];
        // `GetDmxValue` gets the value found above and not the one requested, which may lie
        // outside every range.
        const auto dmxValue = parameter.GetDmxValue(request, *nearest);
        if (!dmxValue)
            return false;
        const auto highByte = static_cast<std::uint8_t>(*dmxValue >> 8);
        const auto lowByte = static_cast<std::uint8_t>(*dmxValue);
        const auto offset = static_cast<std::uint16_t>(index);
        // The level of an 8-bit parameter is in the low half of `dmxValue`; a 16-bit one puts its
        // high half at its own channel.
        if (parameter.Type == FixtureControllerParameter::Types::EightBit)
            write = DmxWrite{.Offsets = {offset}, .Levels = {lowByte}, .Count = 1};
        else if (const auto low = FindLowByte(parameter, Parameters.size()))
            write = DmxWrite{
                .Offsets = {offset, static_cast<std::uint16_t>(*low)}, .Levels = {highByte, lowByte}, .Count = 2};
        // The first parameter that answers ends the walk, so further channels for the same control
        // are not written.
        return true;
    });
    return write;
}

// `start` counts from 0, as the offsets are added to it directly. True means that the control
// could be encoded, even if a linked universe or its end kept the levels out.
bool FixtureControllerMode::WriteDmxLevels(Universe& universe, std::uint16_t start,
                                           const RealTime::MechanicalCommand& request, float value,
                                           UniverseFeedbackBuffer* feedback) const {
    const auto write = EncodeDmxLevels(request, value);
    if (!write)
        return false;
    std::array<ChannelLevel, 2> levels{};
    for (std::size_t index = 0; index < write->Count; ++index)
        levels[index] = {std::size_t{start} + write->Offsets[index], write->Levels[index]};
    // Just the filled part is passed on; an unused second entry would otherwise set channel 0 to
    // 0.
    PutLevels(universe, std::span(levels).first(write->Count), feedback);
    return true;
}

bool FixtureControllerMode::EncodesLike(const FixtureControllerMode& other, RealTime::Control code) const {
    // Encoding reads the parameters that it visits, and the count of them all for the place of a low byte.
    const auto sameParameter = [&](std::size_t index) {
        const FixtureControllerParameter& one = Parameters[index];
        const FixtureControllerParameter& another = other.Parameters[index];
        return one.Type == another.Type && one.LowByteIndex == another.LowByteIndex && one.Commands == another.Commands;
    };
    // Equal counts are needed before `sameParameter` may use one index for both modes.
    if (Parameters.size() != other.Parameters.size() || IsIndexed() != other.IsIndexed())
        return false;
    if (!IsIndexed())
        return std::ranges::all_of(std::views::iota(std::size_t{0}, Parameters.size()), sameParameter);

    const auto byCode = [code](const FixtureControllerMode& mode) {
        return std::ranges::equal_range(mode.m_commandIndex, code, std::less{}, &IndexEntry::Code);
    };
    // Equal entries show that both modes would visit the same parameters. These are then compared
    // with all their commands, so a difference in another control also makes the result false.
    return std::ranges::equal(byCode(*this), byCode(other)) &&
           std::ranges::all_of(byCode(*this), [&](const IndexEntry& entry) { return sameParameter(entry.Parameter); });
}

} // namespace Model::Base
