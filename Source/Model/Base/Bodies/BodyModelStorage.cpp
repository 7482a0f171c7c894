/*
 * Reads and writes a body model in two forms, a keyed element tree and a binary stream. Both
 * readers load the polygon blocks before the triangles and lines, and both end in FinishReading,
 * which rejects a model whose blocks and corner arrays disagree. The tree reader also takes three
 * older triangle layouts, while the tree writer gives only the newest. Images bound to a store are
 * written in full once and then by id, so reading must follow the order of writing.
 */
#include "Model/Base/Bodies/BodyModel.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

namespace Model::Base {
namespace {

using Core::Types::Composite::Polygon3f;

// The triangle records of the keyed form, oldest first. Only the last is still written.

struct PlainPolygonRecord {
    std::array<Vector3f, 3> Positions;
    std::uint32_t Unused;
    std::uint8_t EdgeBits;
};

struct VncPolygonRecord {
    Polygon3f Polygon;
    std::uint32_t Unused;
};

struct VntmcPolygonRecord {
    Polygon3f Polygon;
    std::array<Vector2f, 3> TextureCoordinates;
    std::uint32_t UnusedBefore;
    Uuid::Bytes TextureId;
    std::uint32_t UnusedAfter;
    std::uint8_t EdgeBits;
};

struct VntePolygonRecord {
    BodyModel::Triangle ToTriangle() const { return {Polygon, TextureCoordinates, EdgeBits}; }

    Polygon3f Polygon;
    std::array<Vector2f, 3> TextureCoordinates;
    std::uint8_t EdgeBits;
    // Fills what would otherwise be padding after EdgeBits, so that the bytes WriteBlockTree
    // stores there are zero and not indeterminate.
    std::array<std::uint8_t, 3> Zeros{};
};

// Records are stored as they lie in memory, so their sizes belong to the file format. A
// VntePolygonRecord has 72 bytes of polygon, 24 of texture coordinates, 1 of edge bits and 3
// zeros, 100 in all.
static_assert(sizeof(PlainPolygonRecord) == 44 && sizeof(VncPolygonRecord) == 76);
static_assert(sizeof(VntmcPolygonRecord) == 124 && sizeof(VntePolygonRecord) == 100);

/// 2.5 degrees. The form without edge bits draws only edges sharper than this.
constexpr float VncCreaseAngle = 0.0436332338f;

// Skipping leaves the model without those triangles, which FinishReading still turns into an error
// when the PB blocks count them.
enum class WrongArrayLength { IsAnError, IsSkipped };

/// The records of an array child whose number another child gives; nothing when either is missing or they disagree.
template <typename Record>
std::optional<std::vector<Record>> ReadCountedRecords(StreamingContext& context, const BlockTree& element,
                                                      const String& countKey, const String& arrayKey,
                                                      WrongArrayLength wrongLength = WrongArrayLength::IsAnError) {
    const auto count = element.Find<std::uint32_t>(context, countKey);
    const BlockTree* array = element.FindChild(arrayKey);
    if (!count || !array)
        return std::nullopt;
    // The product is taken in 64 bits: 42949673 records of 100 bytes make 4294967300, which 32
    // bits would wrap to 4 and so match a 4-byte array.
    if (array->Data().size() == std::uint64_t{*count} * sizeof(Record))
        return array->DataAs<Record>();
    if (wrongLength == WrongArrayLength::IsAnError)
        context.SetError();
    return std::nullopt;
}

/// A u32 number of bytes, then whole records.
template <typename Record>
std::vector<Record> ReadSizedRecords(StreamingContext& context, StreamReader& reader) {
    if (context.Failed(reader))
        return {};
    const std::uint32_t size = reader.ReadUInt32();
    if (size % sizeof(Record) != 0) {
        context.SetError();
        return {};
    }
    return reader.ReadArray<Record>(size / sizeof(Record));
}

} // namespace

std::optional<BodyModel::PolygonBlock>
BodyModel::PolygonBlock::ReadBlockTree(StreamingContext& context, const BlockTree& element, ImageStore* images) {
    if (element.Name() != "PB")
        return std::nullopt;
    PolygonBlock block;
    if (const BlockTree* texture = element.FindChild("T"))
        block.Texture = ImageStoredImage::ReadBlockTree(images, context, *texture);
    // Colour and count are required, whereas a block without a texture is valid. Smoothness and
    // Metallic are not part of this form and keep their initial values.
    if (!element.Get(context, "C", block.Color) || !element.Get(context, "P", block.TriangleCount))
        return std::nullopt;
    return block;
}

void BodyModel::PolygonBlock::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("PB");
    element.Put(context, "C", Color);
    // The error makes BodyModel::WriteBlockTree delete the whole model element, so no block is
    // left behind without its texture.
    if (Texture && !ImageStoredImage::WriteBlockTree(*Texture, context, element, "T"))
        context.SetError();
    element.Put(context, "P", TriangleCount);
}

Ref<BodyModel> BodyModel::ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project) {
    ImageStore* const images = ImageStore::Of(project);
    const Ref<BodyModel> model = MakeRef<BodyModel>();
    for (const BlockTree& child : element.Children())
        if (auto block = PolygonBlock::ReadBlockTree(context, child, images))
            model->PolygonBlocks.push_back(std::move(*block));

    model->ReadLegacyPolygons(context, element, images);
    // The PB blocks read above must already count these triangles: blocks of 1 and 2 triangles
    // need 3 records, which give 9 corners.
    if (const auto records = ReadCountedRecords<VntePolygonRecord>(context, element, "VNTEPolygonCount", "VNTEPolygons",
                                                                   WrongArrayLength::IsSkipped))
        for (const VntePolygonRecord& record : *records)
            model->AppendCorners(record.ToTriangle());
    if (auto lines = ReadCountedRecords<Line>(context, element, "LineCount", "Lines"))
        model->Lines = std::move(*lines);
    return model->FinishReading(context);
}

void BodyModel::ReadLegacyPolygons(StreamingContext& context, const BlockTree& element, ImageStore* images) {
    if (const auto records = ReadCountedRecords<PlainPolygonRecord>(context, element, "PolygonCount", "Polygons")) {
        for (const PlainPolygonRecord& record : *records) {
            const auto& [first, second, third] = record.Positions;
            AddTriangle({Polygon3f::Flat(first, second, third), {}, record.EdgeBits});
        }
    }
    if (const auto records = ReadCountedRecords<VncPolygonRecord>(context, element, "VNCPolygonCount", "VNCPolygons")) {
        for (const VncPolygonRecord& record : *records)
            AddTriangle({record.Polygon, {}, AllEdges});
        // EdgeRefine only clears flags, so every edge of these records starts as drawn. Running it
        // before the VNTMC records are added leaves the edge bits that those bring along as
        // stored.
        BodyModelBuilder::EdgeRefine(*this, VncCreaseAngle);
    }
    if (const auto records =
            ReadCountedRecords<VntmcPolygonRecord>(context, element, "VNTMCPolygonCount", "VNTMCPolygons")) {
        for (const VntmcPolygonRecord& record : *records) {
            // A nil id means no texture. An id that the image store lacks, or a missing store,
            // gives a null texture too, and the triangle is kept.
            const Uuid textureId = Uuid::FromBytes(record.TextureId);
            AddTriangle({record.Polygon, record.TextureCoordinates, record.EdgeBits},
                        textureId.IsNil() ? nullptr : ImageStoredImage::Find(textureId, images));
        }
    }
}

bool BodyModel::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent, const String& name) const {
    BlockTree& element = parent.AddChild(name);
    for (const PolygonBlock& block : PolygonBlocks)
        block.WriteBlockTree(context, element);

    std::vector<VntePolygonRecord> records;
    records.reserve(GetTriangleCount());
    for (std::size_t index = 0; index < GetTriangleCount(); ++index) {
        const Triangle triangle = GetTriangle(index);
        records.push_back({triangle.Polygon, triangle.TextureCoordinates, triangle.EdgeBits});
    }
    element.PutUInt32(context, "VNTEPolygonCount", static_cast<std::uint32_t>(records.size()));
    element.PutArray(context, "VNTEPolygons", records);
    element.PutUInt32(context, "LineCount", static_cast<std::uint32_t>(Lines.size()));
    // An empty array is left out. The reader then finds a count of 0 without its array, which
    // ReadCountedRecords treats as nothing to read and not as an error.
    if (!Lines.empty())
        element.PutArray(context, "Lines", Lines);

    // Any error in the context counts, even one from before this call, and takes the half-written
    // element out again.
    if (context.HasError())
        element.Delete();
    return !context.HasError();
}

Ref<BodyModel> BodyModel::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    const Ref<BodyModel> model = MakeRef<BodyModel>();
    const std::uint32_t blockCount = reader.ReadUInt32();
    // The failure check ends the loop once reading has failed, so a damaged count cannot keep
    // adding blocks.
    while (model->PolygonBlocks.size() < blockCount && !context.Failed(reader)) {
        PolygonBlock& block = model->PolygonBlocks.emplace_back();
        reader.Read(block.Color);
        if (reader.Read<bool>())
            block.Texture = ImageStoredImage::ReadStream(ImageStore::Of(project), context, reader);
        reader.ReadFields(block.Smoothness, block.Metallic, block.TriangleCount);
    }
    model->Positions = ReadSizedRecords<Vector3f>(context, reader);
    model->Normals = ReadSizedRecords<Vector3f>(context, reader);
    model->TextureCoordinates = ReadSizedRecords<Vector2f>(context, reader);
    model->EdgeFlags = ReadSizedRecords<std::uint8_t>(context, reader);
    model->Lines = ReadSizedRecords<Line>(context, reader);
    for (std::uint8_t& flag : model->EdgeFlags)
        flag = flag != 0;
    return context.Failed(reader) ? nullptr : model->FinishReading(context);
}

// ReadStream takes the fields in exactly this order, with no names to tell them apart, so both
// must change together.
void BodyModel::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    writer.WriteCount(PolygonBlocks.size());
    for (const PolygonBlock& block : PolygonBlocks) {
        writer.WriteFields(block.Color, block.Texture.IsSet());
        if (block.Texture)
            ImageStoredImage::WriteStream(*block.Texture, context, writer);
        writer.WriteFields(block.Smoothness, block.Metallic, block.TriangleCount);
    }
    writer.WriteBlock(Positions);
    writer.WriteBlock(Normals);
    writer.WriteBlock(TextureCoordinates);
    writer.WriteBlock(EdgeFlags);
    writer.WriteBlock(Lines);
}

// Each triangle has three corners, so blocks of 2 and 1 triangles need 9 entries in each array.
// The 64-bit sum holds counts whose triple exceeds 32 bits.
bool BodyModel::IsConsistent() const {
    std::uint64_t corners = 0;
    for (const PolygonBlock& block : PolygonBlocks)
        corners += 3 * std::uint64_t{block.TriangleCount};
    return Positions.size() == corners && Normals.size() == corners && TextureCoordinates.size() == corners &&
           EdgeFlags.size() == corners;
}

Ref<BodyModel> BodyModel::FinishReading(StreamingContext& context) {
    if (!IsConsistent())
        context.SetError();
    // An error from an earlier step is caught here too, so Finish runs only on a consistent model
    // that was read without one.
    if (context.HasError())
        return nullptr;
    Finish();
    return this;
}

} // namespace Model::Base
