/*
 * Lays out the EXIF payload front to back: signature, TIFF header, main directory, EXIF directory,
 * an empty directory and the thumbnail. `Build` computes the offsets from `DirectorySize` before
 * it writes, so the order and sizes of the writes must agree with them.
 */
#include "Core/Imaging/ExifBuilder.h"

#include "Core/IO/MemoryStreamWriter.h"

namespace Core::Imaging {

void ExifBuilder::AddColorSpace() {
    constexpr std::uint16_t ColorSpaceTag = 0xA001;
    constexpr std::uint32_t Srgb = 1;
    // Little-endian storage puts the 16-bit value into the first two of the entry's four value
    // bytes, where a short belongs.
    m_exifDirectory.push_back({ColorSpaceTag, FieldTypes::Short, 1, Srgb});
}

std::vector<std::uint8_t> ExifBuilder::Build() const {
    constexpr std::uint16_t TiffMagic = 42;
    constexpr std::uint16_t ExifDirectoryTag = 0x8769;
    constexpr std::uint32_t NoDirectory = 0;
    constexpr std::uint8_t EmptyThumbnail[] = {0xFF, 0xD8, 0xFF, 0xD9};

    // Offsets count from the TIFF header. The main directory holds only the pointer to the EXIF one.
    constexpr std::uint32_t MainOffset = 8;
    // A directory of one entry takes 2 + 12 + 4 = 18 bytes, so the EXIF one starts at 26 and, if
    // it has one entry, the next at 44.
    const std::uint32_t exifOffset = MainOffset + DirectorySize(1);
    const std::uint32_t thumbnailOffset = exifOffset + DirectorySize(m_exifDirectory.size());

    Buffer payload;
    IO::MemoryStreamWriter writer(payload);
    writer.WriteLatin1Text("Exif");
    // `WriteLatin1Text` has written one 0 byte; the signature needs this second one. Offsets count
    // from the first 'I'.
    writer.WriteFields('\0', 'I', 'I', TiffMagic, MainOffset);
    WriteDirectory(writer, {{ExifDirectoryTag, FieldTypes::Long, 1, exifOffset}}, thumbnailOffset);
    WriteDirectory(writer, m_exifDirectory, NoDirectory);
    WriteDirectory(writer, {}, NoDirectory);
    writer.WriteArray(EmptyThumbnail);
    return {payload.Data(), payload.Data() + payload.Length()};
}

std::uint32_t ExifBuilder::DirectorySize(std::size_t entryCount) {
    return static_cast<std::uint32_t>(sizeof(std::uint16_t) + entryCount * sizeof(DirectoryEntry) +
                                      sizeof(std::uint32_t));
}

void ExifBuilder::WriteDirectory(StreamWriter& writer, const Directory& directory, std::uint32_t nextOffset) {
    writer.Write(static_cast<std::uint16_t>(directory.size()));
    writer.WriteArray(directory);
    writer.Write(nextOffset);
}

} // namespace Core::Imaging
