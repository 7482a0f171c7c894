/*
 * Stores a snapshot and its frames in two forms, a binary stream and a tree of named blocks, and
 * reads either back. The stream knows fields by position, so readers and writers must keep the
 * same order and put a count before each list; the tree knows them by short names, which must
 * match on both sides. Errors collect in the context, and the snapshot readers settle the outcome
 * at the end through UnlessFailed. A frame read by itself needs that check from its caller.
 */
#include "Model/Base/Project/Media/Snapshot.h"

#include "Communication/Base/LaserImage.h"
#include "Core/IO/Buffer.h"
#include "Core/Imaging/Image.h"

#include <algorithm>

namespace Model::Base {
namespace {

/// A count, then that many records.
template <typename Read>
auto ReadRecords(StreamingContext& context, StreamReader& reader, Read read) {
    // No space is reserved from the count, so a corrupt one cannot demand a huge block up front.
    // After a failure the list may be short and its last record incomplete.
    std::vector<decltype(read())> records;
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left)
        records.push_back(read());
    return records;
}

} // namespace

// Either image may be null; its data then stays empty, just as after a failed encoding. The caller
// gets a record in each case.
Snapshot::MediaStreamRecord Snapshot::MediaStreamRecord::Create(const String& streamName, const Image* picture,
                                                                const Communication::Base::LaserImage* laserImage) {
    MediaStreamRecord record{.StreamName = streamName};
    // A failed encoding may leave some bytes behind, and clearing them keeps part of a picture
    // from being stored.
    if (picture && !picture->EncodeJpeg(record.VideoFrameData))
        record.VideoFrameData.clear();
    if (Buffer blob; laserImage && laserImage->Serialize(blob))
        record.LaserFrameData.assign(blob.Bytes().begin(), blob.Bytes().end());
    return record;
}

const Snapshot::MediaStreamRecord* Snapshot::Frame::FindMediaStreamRecord(const String& streamName) const {
    // The first of several records with the same name wins. An empty name finds nothing, even if a
    // record has an empty name too. The pointer leads into MediaStreamRecords and dangles once
    // that vector reallocates.
    const auto record = std::ranges::find(MediaStreamRecords, streamName, &MediaStreamRecord::StreamName);
    return record != MediaStreamRecords.end() && !streamName.IsEmpty() ? &*record : nullptr;
}

Snapshot::Frame Snapshot::Frame::ReadStream(StreamingContext& context, StreamReader& reader) {
    Frame frame{.TimeOffset = reader.ReadUInt32()};
    frame.CameraRecords = ReadRecords(context, reader, [&] {
        // Braces guarantee that the reads run from left to right, which function arguments in
        // parentheses would not.
        return CameraRecord{reader.ReadUuid(), reader.Read<Matrix4f>()};
    });
    frame.DmxLevelsRecords = ReadRecords(context, reader, [&] {
        return DmxLevelsRecord{reader.ReadUuid(), reader.ReadUuid(), reader.ReadBlock()};
    });
    frame.MediaStreamRecords = ReadRecords(context, reader, [&] {
        // Members are filled by position. Exchanging the two data members of MediaStreamRecord
        // would swap video and laser data here without an error.
        return MediaStreamRecord{reader.ReadString(), reader.ReadBlock(), reader.ReadBlock()};
    });
    return frame;
}

void Snapshot::Frame::WriteStream(StreamWriter& writer) const {
    writer.Write(TimeOffset);
    // An empty list still writes its count of 0, which the reader needs to reach the next list.
    writer.WriteCount(CameraRecords.size());
    for (const CameraRecord& record : CameraRecords)
        writer.WriteFields(record.CameraIdentifier, record.Transformation);
    writer.WriteCount(DmxLevelsRecords.size());
    for (const DmxLevelsRecord& record : DmxLevelsRecords) {
        writer.WriteFields(record.ObjectIdentifier, record.ModeIdentifier);
        writer.WriteBlock(record.Levels);
    }
    writer.WriteCount(MediaStreamRecords.size());
    for (const MediaStreamRecord& record : MediaStreamRecords) {
        writer.Write(record.StreamName);
        writer.WriteBlock(record.VideoFrameData);
        writer.WriteBlock(record.LaserFrameData);
    }
}

Snapshot::Frame Snapshot::Frame::ReadBlockTree(StreamingContext& context, const BlockTree& element) {
    Frame frame;
    element.Get(context, "TimeOffset", frame.TimeOffset);
    // Records of different kinds may be mixed in any order, and children with other names are
    // passed over. Within a kind, tree order is kept.
    for (const BlockTree& child : element.Children()) {
        if (child.Name() == "CR") {
            CameraRecord& record = frame.CameraRecords.emplace_back();
            child.Get(context, "CI", record.CameraIdentifier);
            child.Get(context, "T", record.Transformation);
        } else if (child.Name() == "FCR") {
            DmxLevelsRecord& record = frame.DmxLevelsRecords.emplace_back();
            child.Get(context, "FI", record.ObjectIdentifier);
            child.Get(context, "AMLI", record.ModeIdentifier);
            child.GetArray("LV", record.Levels);
        } else if (child.Name() == "MSFR") {
            MediaStreamRecord& record = frame.MediaStreamRecords.emplace_back();
            child.Get(context, "MSRD", record.StreamName);
            child.GetArray("VFD", record.VideoFrameData);
            child.GetArray("LFD", record.LaserFrameData);
        }
    }
    return frame;
}

void Snapshot::Frame::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    // No counts are needed, as the reader takes the children it finds. A name that ReadBlockTree
    // does not compare with would lose its records silently.
    BlockTree& element = parent.AddChild("Frame");
    element.Put(context, "TimeOffset", TimeOffset);
    for (const CameraRecord& record : CameraRecords) {
        BlockTree& child = element.AddChild("CR");
        child.Put(context, "CI", record.CameraIdentifier);
        child.Put(context, "T", record.Transformation);
    }
    for (const DmxLevelsRecord& record : DmxLevelsRecords) {
        BlockTree& child = element.AddChild("FCR");
        child.Put(context, "FI", record.ObjectIdentifier);
        child.Put(context, "AMLI", record.ModeIdentifier);
        child.PutArray(context, "LV", record.Levels);
    }
    for (const MediaStreamRecord& record : MediaStreamRecords) {
        BlockTree& child = element.AddChild("MSFR");
        child.Put(context, "MSRD", record.StreamName);
        child.PutArray(context, "VFD", record.VideoFrameData);
        child.PutArray(context, "LFD", record.LaserFrameData);
    }
}

std::unique_ptr<Snapshot> Snapshot::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    auto snapshot = Create(project);
    snapshot->Name.Load(reader);
    if (reader.Read<bool>())
        snapshot->Thumbnail.Store(Image::ReadStream(context, reader));
    snapshot->m_frames = ReadRecords(context, reader, [&] { return Frame::ReadStream(context, reader); });
    reader.Read(snapshot->Duration);
    return UnlessFailed(std::move(snapshot), context, reader);
}

void Snapshot::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    const Ref<Image>& thumbnail = Thumbnail.Get();
    writer.WriteFields(Name.Get(), thumbnail != nullptr);
    // The flag has already promised an image, so a failed write leaves the stream out of step.
    // With no return value, the error goes to the caller through the context.
    if (thumbnail && !thumbnail->WriteStream(writer))
        context.SetError();
    writer.WriteCount(m_frames.size());
    for (const Frame& frame : m_frames)
        frame.WriteStream(writer);
    writer.Write(Duration);
}

std::unique_ptr<Snapshot> Snapshot::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                  Project* project) {
    // Returns null without setting an error: an element of another name is not a snapshot that
    // failed to load.
    if (element.Name() != "Snapshot")
        return nullptr;
    auto snapshot = Create(project);
    snapshot->Name.Load(context, element, "Name");
    if (const BlockTree* thumbnail = element.FindChild("Thumbnail"))
        snapshot->Thumbnail.Store(Image::ReadBlockTree(context, *thumbnail, thumbnail->Name()));
    // Frames keep their order in the tree. The thumbnail is a child of the same element and is
    // skipped here.
    for (const BlockTree& child : element.Children()) {
        if (child.Name() == "Frame")
            snapshot->AddFrame(Frame::ReadBlockTree(context, child));
    }
    element.Get(context, "Duration", snapshot->Duration);
    return UnlessFailed(std::move(snapshot), context);
}

BlockTree* Snapshot::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Snapshot");
    Name.Save(context, element, "Name");
    // The frames and duration are still written after a failure, but the error then decides what
    // UnlessFailed returns.
    if (Thumbnail.Get() && !Thumbnail.Get()->WriteBlockTree(context, element, "Thumbnail"))
        context.SetError();
    for (const Frame& frame : m_frames)
        frame.WriteBlockTree(context, element);
    element.Put(context, "Duration", Duration);
    return UnlessFailed(element, context);
}

} // namespace Model::Base
