/*
 * Allocates images, scales or copies pixels into them, and moves them between files and memory.
 * Both creation routes end in `CreateWithId`, which checks the size before it takes zeroed memory;
 * pixels from data pass the tighter limit of `CreateForDecoding` first. `LoadFile` and
 * `FromMemory` derive the identifier from the file's bytes and hand both to `Decode`, which picks
 * the codec by the bytes and not by the path. Saving goes the other way: the path's ending selects
 * an encoder from a table, and the encoder fills a vector that is then written out.
 */
#include "Core/Imaging/Image.h"

#include "Core/IO/File.h"
#include "Core/Log.h"
#include "Core/Types/Hash.h"
#include "Platform/System/ZeroedMemory.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Core::Imaging {
namespace {

// The size test keeps `first` and `last` within the data and apart from each other. A JPEG that
// lacks its end marker goes to the PNG decoder, which refuses it for its signature.
bool LooksLikeJpeg(IO::ByteSpan file) {
    constexpr std::uint8_t StartOfImage[] = {0xFF, 0xD8};
    constexpr std::uint8_t EndOfImage[] = {0xFF, 0xD9};
    return file.size() >= 4 && std::ranges::equal(file.first(2), StartOfImage) &&
           std::ranges::equal(file.last(2), EndOfImage);
}

/// For each of `count` places, the nearest of `sourceCount`. The sum runs in single precision, and may drift past the
/// end.
std::vector<std::size_t> NearestIndices(int count, int sourceCount) {
    // From 2 places to 4 the step is 0.5, and the positions 0, 0.5, 1 and 1.5 are cut to 0, 0, 1
    // and 1.
    const float step = static_cast<float>(sourceCount) / static_cast<float>(count);
    std::vector<std::size_t> indices(count);
    float position = 0;
    for (std::size_t& index : indices) {
        // Needs a `sourceCount` of at least 1, as 0 would turn the bound into a huge index.
        // `ScaleFrom32BitPixels` returns early for such sizes.
        index = std::min<std::size_t>(static_cast<std::size_t>(position), sourceCount - 1);
        position += step;
    }
    return indices;
}

} // namespace

Image::Image(const Uuid& id, int width, int height, bool alpha, PixelBlock pixels)
    : m_id(id), m_width(width), m_height(height), m_alpha(alpha), m_pixels(std::move(pixels)) {}

void Image::FreePixels::operator()(std::uint8_t* pixels) const {
    // The size travels with the pointer because a block must go back to where it came from: a
    // mapping cannot be given to `free`.
    if (MappedSize != 0)
        Platform::UnmapZeroedMemory(pixels, MappedSize);
    else
        std::free(pixels);
}

Image::PixelBlock Image::AllocatePixels(std::size_t size) {
    // The heap hands out reused memory, which calloc must clear page by page, once large blocks have been freed. A
    // mapping costs memory only for the pages that are written, so a size that the data does not live up to, or a
    // video frame that nothing has been shown in, is cheap.
    constexpr std::size_t MappedFrom = std::size_t{1} << 16;
    // At least one byte is asked for, since `calloc` may answer 0 with null, and an empty image
    // would then look like a failed allocation. An image of 128 x 128 pixels takes 65536 bytes and
    // is the first square one to be mapped.
    if (size < MappedFrom)
        return PixelBlock(static_cast<std::uint8_t*>(std::calloc(std::max<std::size_t>(size, 1), 1)), FreePixels{0});
    return PixelBlock(static_cast<std::uint8_t*>(Platform::MapZeroedMemory(size)), FreePixels{size});
}

Ref<Image> Image::Create(std::int64_t width, std::int64_t height, bool alpha) {
    return CreateWithId(Uuid::Create(), width, height, alpha);
}

Ref<Image> Image::CreateWithId(const Uuid& id, std::int64_t width, std::int64_t height, bool alpha) {
    constexpr std::int64_t MaximumPixels = MaximumBytes / BytesPerPixel;
    // Each side is bounded before the two are multiplied, so the product is at most 2 to the power
    // of 56 and cannot overflow. The bound also makes the casts to `int` below lossless. A side of
    // 0 is allowed.
    if (std::min(width, height) < 0 || std::max(width, height) > MaximumPixels || width * height > MaximumPixels)
        return nullptr;

    PixelBlock pixels = AllocatePixels(static_cast<std::size_t>(width * height) * BytesPerPixel);
    if (!pixels)
        return nullptr;
    return MakeRef<Image>(id, static_cast<int>(width), static_cast<int>(height), alpha, std::move(pixels));
}

void Image::ScaleFrom32BitPixels(const void* source, int width, int height, std::size_t stride) {
    if (width <= 0 || height <= 0 || Pixels().empty())
        return;

    constexpr std::uint32_t Opaque = 0xFF000000;
    const std::vector<std::size_t> columns = NearestIndices(m_width, width);
    std::uint8_t* target = m_pixels.get();
    for (const std::size_t row : NearestIndices(m_height, height)) {
        // The stride is rounded down to whole pixels: 1282 counts as 1280.
        const auto* sourceRow = static_cast<const std::uint8_t*>(source) + row * (stride - stride % BytesPerPixel);
        for (const std::size_t column : columns) {
            std::uint32_t pixel;
            std::memcpy(&pixel, sourceRow + column * BytesPerPixel, BytesPerPixel);
            // The source's fourth byte is unused and may hold anything, so the alpha bits are set
            // over it.
            pixel |= Opaque;
            std::memcpy(target, &pixel, BytesPerPixel);
            target += BytesPerPixel;
        }
    }
}

bool Image::CopyPixelsTo(Image& target) const {
    if (target.m_width != m_width || target.m_height != m_height)
        return false;
    // `memmove` allows an image to be copied onto itself. The revision follows the pixels, so that
    // it does not announce content before the copy is made.
    std::memmove(target.m_pixels.get(), m_pixels.get(), Pixels().size());
    target.IncrementRevision();
    return true;
}

Uuid Image::ContentId(IO::ByteSpan bytes, bool alpha) {
    constexpr Uuid ImageNamespace = Uuid::FromLiteral("07c94369-22b2-449f-aa4f-97ad56aed71b");
    constexpr std::uint32_t Seed = 0x5E81C8ED;

    std::uint32_t hash = Types::SuperFastHash(bytes.data(), bytes.size(), Seed);
    // The flag is part of the hash because the same PNG gives different pixels with and without
    // alpha, and the two must not share an identifier.
    Types::SuperFastHashAccumulate(hash, static_cast<std::uint8_t>(alpha));
    return Uuid::CreateNameBased(ImageNamespace, hash);
}

Ref<Image> Image::CreateForDecoding(const Uuid& id, std::int64_t width, std::int64_t height, bool alpha) {
    constexpr std::int64_t MaximumPixels = MaximumDecodedBytes / BytesPerPixel;
    // 8192 x 8192 is exactly 67108864 pixels and passes, while 8193 x 8192 does not. Negative
    // sizes that get past this test are refused by `CreateWithId`.
    if (std::max(width, height) > MaximumPixels || width * height > MaximumPixels) {
        // A file that says it holds more is refused as damaged, and the log says which limit refused it.
        if (width > 0 && height > 0)
            Log::Error("A picture of {0} x {1} pixels is refused: it would take more than the {2} bytes that a decoded "
                       "picture may take",
                       width, height, MaximumDecodedBytes);
        return nullptr;
    }
    return CreateWithId(id, width, height, alpha);
}

Ref<Image> Image::Decode(const Uuid& id, IO::ByteSpan file, bool alpha, bool keep) {
    // The codecs and the copy of the file allocate vectors, and running out of memory there gives
    // null like damaged data does.
    try {
        Ref<Image> image = LooksLikeJpeg(file) ? DecodeJpeg(id, file) : DecodePng(id, file, alpha);
        if (image && keep)
            image->m_encoded.assign(file.begin(), file.end());
        return image;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Ref<Image> Image::FromMemory(IO::ByteSpan file, bool alpha) {
    return Decode(ContentId(file, alpha), file, alpha, false);
}

Ref<Image> Image::LoadFile(const String& path, bool alpha, bool keep) {
    const auto file = IO::File(path).ReadAll();
    return file ? Decode(ContentId(*file, alpha), *file, alpha, keep) : nullptr;
}

namespace {

struct FileType {
    const char* Ending;
    bool (Image::*Encode)(std::vector<std::uint8_t>&) const;
};
constexpr FileType FileTypes[] = {
    {"bmp", &Image::EncodeBmp},
    {"jpg", &Image::EncodeJpeg},
    {"jpeg", &Image::EncodeJpeg},
    {"png", &Image::EncodePng},
};

const FileType* FindFileType(const String& path) {
    // Lowering the path lets "LOGO.PNG" match. The result points into the constant table and stays
    // valid.
    const String lowered = path.ToLower();
    for (const FileType& type : FileTypes) {
        if (lowered.EndsWith(type.Ending))
            return &type;
    }
    return nullptr;
}

} // namespace

bool Image::CanSaveAs(const String& path) {
    return FindFileType(path) != nullptr;
}

bool Image::EncodeFile(const String& path, std::vector<std::uint8_t>& file) const {
    const FileType* const type = FindFileType(path);
    return type && (this->*type->Encode)(file);
}

bool Image::SaveFile(const String& path) const {
    std::vector<std::uint8_t> file;
    // The file on disk is touched only after encoding has succeeded, so a failed encoding leaves
    // an existing file as it was.
    return EncodeFile(path, file) && IO::File(path).WriteAll(file.data(), file.size());
}

} // namespace Core::Imaging
