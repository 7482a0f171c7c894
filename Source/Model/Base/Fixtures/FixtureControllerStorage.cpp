/*
 * Saves and loads a fixture's controllers in two forms, a binary stream and a tree of named
 * elements. Both nest alike: a controller holds modes, a mode holds parameters and a parameter
 * holds commands, and the templates here walk one level and hand each item to its own read or
 * write method. Stream readers must take the fields in exactly the order in which the writers put
 * them, while element readers find them by name. Errors gather in the shared context, which the
 * readers test before they give out a result.
 */
#include "Model/Base/Fixtures/FixtureController.h"
#include "Model/Base/Project/Universe.h"

namespace Model::Base {

namespace {

// Writers create elements under these names and readers compare against them. A reader takes any
// other name as not its own and returns without an error, so a changed name would silently drop
// the controllers, modes or parameters of files already saved.
constexpr const char* ControllerElementName = "FixtureDMXController";
constexpr const char* ModeElementName = "Mode";
constexpr const char* ParameterElementName = "Parameter";

/// Reads a u32 count and then that many modes or parameters.
template <typename Item>
std::vector<Item> ReadCountedItems(StreamingContext& context, StreamReader& reader) {
    std::vector<Item> items;
    // The failure test ends the loop early, as a damaged count could ask for up to 4294967295
    // items. What was read until then is still returned, so the caller has to test the context
    // itself.
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left) {
        if (auto item = Item::ReadStream(context, reader))
            items.push_back(std::move(*item));
    }
    return items;
}

template <typename Item>
void WriteCountedItems(const std::vector<Item>& items, StreamingContext& context, StreamWriter& writer) {
    writer.WriteCount(items.size());
    for (const Item& item : items)
        item.WriteStream(context, writer);
}

template <typename Item>
std::vector<Item> ReadChildItems(StreamingContext& context, const BlockTree& element) {
    std::vector<Item> items;
    // A child that is no `Item` gives none and is passed over, so the element may hold children of
    // other kinds too. An item that failed also gives none, and shows only in the context.
    for (const BlockTree& child : element.Children()) {
        if (auto item = Item::ReadBlockTree(context, child))
            items.push_back(std::move(*item));
    }
    return items;
}

template <typename Item>
void WriteChildItems(const std::vector<Item>& items, StreamingContext& context, BlockTree& element) {
    for (const Item& item : items) {
        // Null means that the item failed. Setting the error makes `UnlessFailed` in the calling
        // writer return null as well, so a failure deep down reaches the outermost element.
        if (!item.WriteBlockTree(context, element))
            context.SetError();
    }
}

} // namespace

std::optional<FixtureControllerParameter> FixtureControllerParameter::ReadStream(StreamingContext& context,
                                                                                 StreamReader& reader) {
    FixtureControllerParameter parameter(reader.ReadString());
    // The stream has one byte for the type, though the enum is 32 bits wide. A number without an
    // enumerator is kept as it is and not refused.
    parameter.Type = static_cast<Types>(reader.Read<std::uint8_t>());
    reader.Read(parameter.LowByteIndex);
    // Commands are read into an out parameter and report success as a bool, so `ReadCountedItems`,
    // which expects an optional, doesn't fit. The layout is the same: a count and then the items.
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left) {
        if (FixtureControllerCommand command; FixtureControllerCommand::ReadStream(context, reader, command))
            parameter.Commands.push_back(command);
    }
    if (context.Failed(reader))
        return std::nullopt;
    return parameter;
}

// Must mirror `ReadStream`: the name, one byte of type, two bytes of low byte index, then the
// counted commands. The last decoded value and the hold aren't written, so a loaded parameter
// starts with neither.
void FixtureControllerParameter::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    writer.WriteFields(Name, static_cast<std::uint8_t>(Type), LowByteIndex);
    WriteCountedItems(Commands, context, writer);
}

std::optional<FixtureControllerParameter> FixtureControllerParameter::ReadBlockTree(StreamingContext& context,
                                                                                    const BlockTree& element) {
    if (element.Name() != ParameterElementName)
        return std::nullopt;
    FixtureControllerParameter parameter(String::Empty);
    element.Get(context, "Name", parameter.Name);
    element.GetInt32(context, "Type", parameter.Type);
    element.GetUInt16(context, "OSBPI", parameter.LowByteIndex);
    for (const BlockTree& child : element.Children()) {
        if (FixtureControllerCommand command; FixtureControllerCommand::ReadBlockTree(context, child, command))
            parameter.Commands.push_back(command);
    }
    // Tested after the commands, so that an error in a single one discards the whole parameter.
    if (context.HasError())
        return std::nullopt;
    return parameter;
}

BlockTree* FixtureControllerParameter::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(ParameterElementName);
    element.Put(context, "Name", Name);
    element.Put(context, "Type", Type);
    element.Put(context, "OSBPI", LowByteIndex);
    WriteChildItems(Commands, context, element);
    return UnlessFailed(element, context);
}

std::optional<FixtureControllerMode> FixtureControllerMode::ReadStream(StreamingContext& context,
                                                                       StreamReader& reader) {
    FixtureControllerMode mode({}, {});
    reader.ReadFields(mode.LibraryIdentifier, mode.Name);
    mode.Parameters = ReadCountedItems<FixtureControllerParameter>(context, reader);
    if (context.Failed(reader))
        return std::nullopt;
    // The cell modes aren't part of the saved data. They are built here, and can't be built
    // earlier because `Parameters` has to be complete.
    mode.BuildCellModes();
    return mode;
}

void FixtureControllerMode::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    writer.WriteFields(LibraryIdentifier, Name);
    WriteCountedItems(Parameters, context, writer);
}

std::optional<FixtureControllerMode> FixtureControllerMode::ReadBlockTree(StreamingContext& context,
                                                                          const BlockTree& element) {
    if (element.Name() != ModeElementName)
        return std::nullopt;
    FixtureControllerMode mode({}, String::Empty);
    element.Get(context, "LibraryIdentifier", mode.LibraryIdentifier);
    element.Get(context, "Name", mode.Name);
    mode.Parameters = ReadChildItems<FixtureControllerParameter>(context, element);
    if (context.HasError())
        return std::nullopt;
    mode.BuildCellModes();
    return mode;
}

BlockTree* FixtureControllerMode::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(ModeElementName);
    element.Put(context, "LibraryIdentifier", LibraryIdentifier);
    element.Put(context, "Name", Name);
    WriteChildItems(Parameters, context, element);
    return UnlessFailed(element, context);
}

std::unique_ptr<FixtureController> FixtureController::ReadStream(StreamingContext& context, StreamReader& reader,
                                                                 Fixture& fixture) {
    auto controller = std::make_unique<FixtureController>(fixture);
    controller->Patch.ReadBinary(context, reader);
    controller->m_modes = ReadCountedItems<FixtureControllerMode>(context, reader);
    // The index follows the modes in the stream, so the modes it refers to are in place when it is
    // stored.
    controller->StoreActiveMode(reader.Read<std::int32_t>());
    return UnlessFailed(std::move(controller), context, reader);
}

void FixtureController::WriteStream(StreamingContext& context, StreamWriter& writer, bool withPatch) const {
    // Without the patch, a zero and a blank identifier take its place. `ReadStream` reads a patch
    // in any case and would otherwise take the mode count for a part of it.
    if (withPatch)
        Patch.WriteBinary(context, writer);
    else
        writer.WriteFields(std::uint16_t{0}, Uuid());
    WriteCountedItems(m_modes, context, writer);
    ActiveMode.Save(writer);
}

std::unique_ptr<FixtureController> FixtureController::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                                    Fixture& fixture) {
    if (element.Name() != ControllerElementName)
        return nullptr;
    auto controller = std::make_unique<FixtureController>(fixture);
    controller->Patch.ReadDMXPatchKeys(context, element);
    controller->m_modes = ReadChildItems<FixtureControllerMode>(context, element);
    // An element without this key loads with no active mode.
    controller->StoreActiveMode(element.Find<std::int32_t>(context, "ActiveMode").value_or(NoMode));
    return UnlessFailed(std::move(controller), context);
}

BlockTree* FixtureController::WriteBlockTree(StreamingContext& context, BlockTree& parent, bool withPatch) const {
    BlockTree& element = parent.AddChild(ControllerElementName);
    // Here the patch can be left out without a filler, as the keys are found by name and not by
    // position.
    if (withPatch)
        Patch.WriteDMXPatchKeys(context, element);
    WriteChildItems(m_modes, context, element);
    ActiveMode.Save(context, element, "ActiveMode");
    return UnlessFailed(element, context);
}

} // namespace Model::Base
