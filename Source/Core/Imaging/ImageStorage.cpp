/*
 * Stores images in projects as block tree elements and in streams as versioned records. Both
 * writers take their bytes from `StoredFile`, so an image that kept its file is stored without
 * encoding it again. The tree reader also accepts two older forms, plain and compressed pixels,
 * which are unpacked straight into a new image; anything else goes through `Decode`, which keeps
 * the file for the next time it is stored.
 */
#include "Core/IO/BlockTree.h"
#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Core/Imaging/Image.h"

namespace Core::Imaging {
namespace {

// `ReadStream` refuses any other number, so a change to the record's fields needs a new one and a
// way to read both.
constexpr std::uint32_t ImageRecordVersion = 1;

/// What an image's element says besides its pixels.
struct ImageHeading {
    // May be missing beside the old pixel forms, which then take an identifier from their content.
    std::optional<Uuid> Id;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool Alpha = false;

    /// Old pixel forms never have alpha, though the flag still enters their identifier.
    Ref<Image> CreateFor(IO::ByteSpan pixels) const {
        return Image::CreateForDecoding(Id ? *Id : Image::ContentId(pixels, Alpha), Width, Height, false);
    }
};

Ref<Image> ReadRgbaPixels(const ImageHeading& heading, IO::ByteSpan rgba) {
    const Ref<Image> image = heading.CreateFor(rgba);
    // The data must fit exactly: 2 x 2 pixels need 16 bytes, no fewer and no more.
    if (!image || rgba.empty() || image->Pixels().size() != rgba.size())
        return nullptr;

    const std::span<std::uint8_t> pixels = image->Pixels();
    std::ranges::copy(rgba, pixels.begin());
    // The data starts each pixel with red, the image with blue. Green and alpha already lie in
    // place.
    for (std::size_t pixel = 0; pixel < pixels.size(); pixel += Image::BytesPerPixel)
        std::swap(pixels[pixel + Image::Red], pixels[pixel + Image::Blue]);
    return image;
}

Ref<Image> ReadCompressedPixels(const ImageHeading& heading, std::optional<Image::CompressionTypes> type,
                                IO::ByteSpan data) {
    if (!type || data.empty())
        return nullptr;
    const Ref<Image> image = heading.CreateFor(data);
    return image && image->DecompressPixels(*type, data) ? image : nullptr;
}

} // namespace

// The result points into the image or into `scratch`, so `scratch` must outlive it. It must also
// come in empty, because the encoder appends.
IO::ByteSpan Image::StoredFile(std::vector<std::uint8_t>& scratch) const {
    if (!m_encoded.empty())
        return m_encoded;
    return EncodePng(scratch) ? IO::ByteSpan(scratch) : IO::ByteSpan();
}

Ref<Image> Image::ReadBlockTree(StreamingContext& context, const BlockTree& element, const String& name) {
    if (element.Name().NotEquals(name))
        return nullptr;

    ImageHeading heading{.Id = element.Find<Uuid>(context, "I")};
    const bool hasWidth = element.Get(context, "W", heading.Width);
    const bool hasHeight = element.Get(context, "H", heading.Height);
    // The result is ignored, unlike those of the width and height: an element is not turned away
    // for lack of this flag.
    element.Get(context, "A", heading.Alpha);
    if (!hasWidth || !hasHeight)
        return nullptr;

    // The first form found wins. A stored file counts only with an identifier, and without one the
    // element is taken to describe no picture.
    Ref<Image> image;
    if (const BlockTree* rgba = element.FindChild("RGBA"))
        image = ReadRgbaPixels(heading, rgba->Data());
    else if (const BlockTree* compressed = element.FindChild("CD"))
        image = ReadCompressedPixels(heading, element.Find<CompressionTypes>(context, "CT"), compressed->Data());
    else if (const BlockTree* file = element.FindChild("SD"); file && heading.Id)
        image = Decode(*heading.Id, file->Data(), heading.Alpha, true);
    else
        return nullptr;

    // Pixel data was present if control gets here, so null means that it could not be used.
    if (!image)
        context.SetError();
    return image;
}

BlockTree* Image::WriteBlockTree(StreamingContext& context, BlockTree& parent, const String& name) const {
    std::vector<std::uint8_t> scratch;
    // The file is made before the child is added, so a failure leaves `parent` unchanged.
    const IO::ByteSpan file = StoredFile(scratch);
    if (file.empty())
        context.SetError();
    // An error that the context already had also stops the writing.
    if (context.HasError())
        return nullptr;

    BlockTree& element = parent.AddChild(name);
    element.PutUuid(context, "I", m_id);
    element.PutInt32(context, "W", m_width);
    element.PutInt32(context, "H", m_height);
    element.PutByte(context, "A", m_alpha);
    element.PutArray(context, "SD", file);
    return &element;
}

Ref<Image> Image::ReadStream(StreamingContext& context, StreamReader& reader) {
    if (reader.ReadUInt32() != ImageRecordVersion) {
        context.SetError();
        return nullptr;
    }
    // The order of these reads must match the writes in `WriteStream`. Errors are checked once,
    // after the last read and before anything is decoded.
    const Uuid id = reader.ReadUuid();
    const bool alpha = reader.Read<bool>();
    const std::vector<std::uint8_t> file = reader.ReadBlock();
    return reader.HasError() ? nullptr : Decode(id, file, alpha, true);
}

bool Image::WriteStream(StreamWriter& writer) const {
    writer.WriteFields(ImageRecordVersion, m_id, m_alpha);
    std::vector<std::uint8_t> scratch;
    const IO::ByteSpan file = StoredFile(scratch);
    // An empty image has no PNG form, so without a kept file it ends here.
    if (file.empty())
        return false;
    writer.WriteBlock(file);
    return !writer.HasError();
}

} // namespace Core::Imaging
