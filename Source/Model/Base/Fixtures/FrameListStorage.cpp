/*
 * Saves and loads frame lists in two forms, a binary stream and a tree of named elements. Values
 * in the stream have no names, so ReadStream must take them in the order in which WriteStream puts
 * them, and a number ahead of each frame tells what follows. In the tree the element's name does
 * this. Both readers restore the identifier, which is what ties a loaded list to its copies.
 */
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

namespace Model::Base {

namespace {

constexpr const char* FrameListElementName = "FrameList";
constexpr const char* OpenFrameElementName = "OpenFrame";

/// Any other number is an open frame too.
enum class StoredFrameKinds : std::uint8_t { Filter = 0, Gobo = 1, Open = 2 };

// The kind is stored as its number in one byte, so the existing numbers have to stay. Nothing
// follows it for an open frame.
std::unique_ptr<FrameList::Frame> ReadFrame(StreamingContext& context, StreamReader& reader, Project* project) {
    switch (reader.Read<StoredFrameKinds>()) {
    case StoredFrameKinds::Filter:
        return std::make_unique<FrameList::Frame>(project, Filter::ReadStream(context, reader, project));
    case StoredFrameKinds::Gobo:
        return std::make_unique<FrameList::Frame>(project, nullptr, Gobo::ReadStream(context, reader, project));
    default: return std::make_unique<FrameList::Frame>(project);
    }
}

void WriteFrame(const FrameList::Frame& frame, ProjectSerializationContext& context, StreamWriter& writer) {
    if (frame.Filter) {
        writer.Write(StoredFrameKinds::Filter);
        frame.Filter->WriteStream(context, writer);
    } else if (frame.Gobo) {
        writer.Write(StoredFrameKinds::Gobo);
        frame.Gobo->WriteStream(context, writer);
    } else {
        writer.Write(StoredFrameKinds::Open);
    }
}

/// Null for an element that is no frame.
std::unique_ptr<FrameList::Frame> ReadFrame(StreamingContext& context, const BlockTree& element, Project* project) {
    // The element is offered to both readers, and one that neither takes is a frame only if it has
    // the name of an open one.
    auto filter = Filter::ReadBlockTree(context, element, project);
    auto gobo = Gobo::ReadBlockTree(context, element, project);
    if (!filter && !gobo && element.Name() != OpenFrameElementName)
        return nullptr;
    return std::make_unique<FrameList::Frame>(project, std::move(filter), std::move(gobo));
}

// Open frames get an element too, because the order of the children is the order of the frames.
// Without it, a filter, an open frame and a gobo would come back as two frames.
void WriteFrame(const FrameList::Frame& frame, ProjectSerializationContext& context, BlockTree& parent) {
    if (frame.Filter)
        frame.Filter->WriteBlockTree(context, parent);
    else if (frame.Gobo)
        frame.Gobo->WriteBlockTree(context, parent);
    else
        parent.AddChild(OpenFrameElementName);
}

} // namespace

std::unique_ptr<FrameList> FrameList::ReadStream(StreamingContext& context, StreamReader& reader, Project* project,
                                                 bool isSlotFrames) {
    auto list = std::make_unique<FrameList>(project, isSlotFrames);
    list->SetIdentifier(reader.ReadUuid());
    reader.ReadFields(list->OriginalIdentifier, list->OriginalFrameCount);
    LoadAll(reader, list->Make, list->Name);
    // The failure test keeps a damaged count from running on: the loop ends at the first read that
    // fails.
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left)
        list->Frames.AddWithoutUndo(ReadFrame(context, reader, project));
    return UnlessFailed(std::move(list), context, reader);
}

void FrameList::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    writer.WriteFields(GetIdentifier(), OriginalIdentifier, OriginalFrameCount);
    SaveAll(writer, Make, Name);
    writer.WriteCount(Frames.GetCount());
    for (const Frame& frame : Frames)
        WriteFrame(frame, context, writer);
}

std::unique_ptr<FrameList> FrameList::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                    Project* project, bool isSlotFrames) {
    if (element.Name() != FrameListElementName)
        return nullptr;
    auto list = std::make_unique<FrameList>(project, isSlotFrames);
    // Without a stored identifier the list keeps the one it was created with.
    if (const auto identifier = element.Find<Uuid>(context, "Identifier"))
        list->SetIdentifier(*identifier);
    element.Get(context, "OriginalIdentifier", list->OriginalIdentifier);
    element.Get(context, "OriginalFrameCount", list->OriginalFrameCount);
    list->Make.Load(context, element, "Make");
    list->Name.Load(context, element, "Name");

    for (const BlockTree& child : element.Children()) {
        // Children that are no frames are passed over, so the list can have fewer frames than the
        // element has children.
        if (auto frame = ReadFrame(context, child, project))
            list->Frames.AddWithoutUndo(std::move(frame));
    }
    // A count that is still zero becomes the number of frames just read, such as 5 for a list of
    // five, so this has to follow the loop.
    if (list->OriginalFrameCount == 0)
        list->OriginalFrameCount = static_cast<std::uint32_t>(list->Frames.GetCount());
    return UnlessFailed(std::move(list), context);
}

BlockTree* FrameList::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(FrameListElementName);
    element.Put(context, "Identifier", GetIdentifier());
    element.Put(context, "OriginalIdentifier", OriginalIdentifier);
    element.Put(context, "OriginalFrameCount", OriginalFrameCount);
    Make.Save(context, element, "Make");
    Name.Save(context, element, "Name");
    for (const Frame& frame : Frames)
        WriteFrame(frame, context, element);
    return UnlessFailed(element, context);
}

} // namespace Model::Base
