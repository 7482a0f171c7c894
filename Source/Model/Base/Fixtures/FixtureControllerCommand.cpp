/*
 * Reads and writes a controller command, either as a block tree element or in a binary stream. The
 * length of an element selects its layout, whereas the stream goes by the file version of the
 * context. Both ways of reading fill a command through shared helpers and then pass it to
 * UpgradeCommand, which replaces old conventions. Nothing in the data names the fields, so readers
 * and writers must keep to the same order.
 */
#include "Model/Base/Fixtures/FixtureControllerCommand.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"

#include <algorithm>

namespace Model::Base {

namespace {

using RealTime::CommandMode;
using RealTime::Control;

constexpr FileVersion FirstWithWideCommandCells = 230000004;
constexpr FileVersion FirstWithCommandModeFlags = 2019000012;

/// The element forms differ in their length alone.
enum class CommandForms : std::size_t { OneCell = 18, CellRange = 19, EightBitDmx = 20, WideCellRange = 21 };

// The control word and the mode word hold a number in their low bits and two more bits above it.
constexpr int CommandNumberBits = 14;
constexpr std::uint16_t CommandNumberMask = (1 << CommandNumberBits) - 1;

// Number 5 with high bits 2 gives 0x8005, which reads back as code 5 and selector 2. The mask
// keeps a large number from spilling into the upper two bits, and the cast keeps only the lowest
// two of highBits.
template <typename Number>
std::uint16_t PackCommandWord(Number number, std::uint8_t highBits) {
    return static_cast<std::uint16_t>(highBits << CommandNumberBits | (static_cast<int>(number) & CommandNumberMask));
}

void ReadCommandRanges(StreamReader& reader, FixtureControllerCommand& command) {
    reader.ReadFields(command.DmxFrom, command.DmxTo, command.ValueFrom, command.ValueTo);
}

void WriteCommandRanges(StreamWriter& writer, const FixtureControllerCommand& command) {
    writer.WriteFields(command.DmxFrom, command.DmxTo, command.ValueFrom, command.ValueTo);
}

template <typename Cell>
void ReadCommandCells(StreamReader& reader, FixtureControllerCommand& command) {
    command.FirstCell = reader.Read<Cell>();
    command.LastCell = reader.Read<Cell>();
}

// Serves the stream and two of the element forms. The mask decides whether the upper two bits of
// the mode word belong to the mode: the stream's mask drops them, while elements keep the whole
// word.
FixtureControllerCommand ReadCommandWithCellRange(StreamReader& reader, bool wideCells, std::uint16_t modeMask) {
    FixtureControllerCommand command;
    ReadCommandRanges(reader, command);
    const auto controlWord = reader.Read<std::uint16_t>();
    command.Code = Control{controlWord & CommandNumberMask};
    command.Selector = controlWord >> CommandNumberBits;
    command.ControlMode = CommandMode{reader.Read<std::uint16_t>() & modeMask};
    if (wideCells)
        ReadCommandCells<std::uint16_t>(reader, command);
    else
        ReadCommandCells<std::uint8_t>(reader, command);
    reader.Read(command.Latch);
    return command;
}

// This form has no selector, so the whole control word is the code. Its one cell becomes both ends
// of the range.
FixtureControllerCommand ReadOneCellCommand(StreamReader& reader) {
    FixtureControllerCommand command;
    ReadCommandRanges(reader, command);
    command.Code = Control{reader.Read<std::uint16_t>()};
    command.ControlMode = CommandMode{reader.Read<std::uint16_t>()};
    command.FirstCell = command.LastCell = reader.Read<std::uint8_t>();
    reader.Read(command.Latch);
    return command;
}

FixtureControllerCommand ReadEightBitCommand(StreamReader& reader) {
    constexpr std::uint16_t LatchBit = 0x8000;

    FixtureControllerCommand command;
    command.DmxFrom = reader.Read<std::uint8_t>();
    command.DmxTo = reader.Read<std::uint8_t>();
    reader.Skip(2);
    reader.ReadFields(command.ValueFrom, command.ValueTo);
    const auto controlWord = reader.Read<std::uint16_t>();
    command.Code = Control{controlWord & ~LatchBit};
    // The latch shares the control word: 0x8003 means code 3 with the latch set.
    command.Latch = controlWord & LatchBit;
    command.ControlMode = CommandMode{reader.Read<std::uint16_t>()};
    command.FirstCell = command.LastCell = reader.Read<std::uint8_t>();
    return command;
}

std::optional<FixtureControllerCommand> ReadCommandElement(Core::IO::ByteSpan data) {
    constexpr std::uint16_t WholeWord = 0xFFFF;

    Core::IO::MemoryStreamReader reader(data);
    // Any other length falls out of the switch, so such an element is refused before a byte of it
    // is read.
    switch (CommandForms{data.size()}) {
    case CommandForms::OneCell: return ReadOneCellCommand(reader);
    case CommandForms::CellRange: return ReadCommandWithCellRange(reader, false, WholeWord);
    case CommandForms::EightBitDmx: return ReadEightBitCommand(reader);
    case CommandForms::WideCellRange: return ReadCommandWithCellRange(reader, true, WholeWord);
    }
    return std::nullopt;
}

/// The controls that older personalities stored without a cell.
bool MeansFirstCellByDefault(Control code) {
    constexpr Control Codes[] = {Control::Intensity,       Control::Shutter,          Control::StrobePulse,
                                 Control::MasterIntensity, Control::ColorTemperature, Control::Hue,
                                 Control::Saturation};
    return std::ranges::count(Codes, code) != 0 || IsBetween(code, Control::Pan, Control::Pitch) ||
           IsBetween(code, Control::Led1, Control::Led8);
}

// Only a command with both cells at 0 moves to cell 1; a range such as 0..3 stays. Mode 12 is
// replaced for Pan to Pitch alone, and other controls keep it.
void UpgradeCommand(FixtureControllerCommand& command, bool firstCellByDefault) {
    constexpr CommandMode OldPositionMode{12};

    if (firstCellByDefault && command.FirstCell == 0 && command.LastCell == 0)
        command.FirstCell = command.LastCell = 1;
    if (IsBetween(command.Code, Control::Pan, Control::Pitch) && command.ControlMode == OldPositionMode)
        command.ControlMode = CommandMode::Position;
}

} // namespace

// An element of another name gives false without an error, while an unknown length also sets one.
// Either way the command stays as it was.
bool FixtureControllerCommand::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                             FixtureControllerCommand& command) {
    if (element.Name() != "Cmd")
        return false;

    const auto stored = ReadCommandElement(element.Data());
    if (!stored) {
        context.SetError();
        return false;
    }
    command = *stored;
    UpgradeCommand(command, MeansFirstCellByDefault(command.Code));
    return true;
}

BlockTree* FixtureControllerCommand::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    Buffer data;
    Core::IO::MemoryStreamWriter writer(data);
    WriteCommandRanges(writer, *this);
    // One byte for each cell gives the CellRange length, by which ReadCommandElement recognises
    // the form.
    writer.WriteFields(PackCommandWord(Code, Selector), static_cast<std::uint16_t>(ControlMode),
                       static_cast<std::uint8_t>(FirstCell), static_cast<std::uint8_t>(LastCell), Latch);
    // Checked before the child is added, so a failure leaves the parent unchanged.
    if (context.Failed(writer))
        return nullptr;

    BlockTree& element = parent.AddChild("Cmd");
    element.SetData(data.Bytes());
    return &element;
}

bool FixtureControllerCommand::ReadStream(StreamingContext& context, StreamReader& reader,
                                          FixtureControllerCommand& command) {
    // The command is overwritten even when reading fails, so the caller must go by the result.
    command = ReadCommandWithCellRange(reader, context.Version() >= FirstWithWideCommandCells, CommandNumberMask);
    // The strobe controls get the first cell by default only here, not in ReadBlockTree.
    UpgradeCommand(command, MeansFirstCellByDefault(command.Code) ||
                                IsBetween(command.Code, Control::StrobeRate, Control::StrobeDuty));
    return !context.Failed(reader);
}

void FixtureControllerCommand::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    WriteCommandRanges(writer, *this);
    writer.Write(PackCommandWord(Code, Selector));
    // Older versions get the bare mode, with no flags packed above it.
    writer.Write(context.Version() >= FirstWithCommandModeFlags ? PackCommandWord(ControlMode, ModeFlags)
                                                                : static_cast<std::uint16_t>(ControlMode));
    // The narrow form holds at most 255, so a larger cell is capped: 300 becomes 255, where a
    // plain cast would make it 44.
    for (const std::uint16_t cell : {FirstCell, LastCell}) {
        if (context.Version() >= FirstWithWideCommandCells)
            writer.Write(cell);
        else
            writer.Write(static_cast<std::uint8_t>(std::min<std::uint16_t>(cell, 255)));
    }
    writer.Write(Latch);
}

} // namespace Model::Base
