#pragma once

#include "Core/Vocabulary.h"

#include <cstdint>
#include <vector>

namespace Core::Imaging {

/// Builds the EXIF block of a JPEG file: a little-endian TIFF structure of three directories and an empty thumbnail.
class ExifBuilder {
public:
    /// Marks the picture as sRGB.
    void AddColorSpace();

    /// The payload of the APP1 marker.
    std::vector<std::uint8_t> Build() const;

private:
    enum class FieldTypes : std::uint16_t { Short = 3, Long = 4 };

    /// A field whose value is short enough to stand in the entry, laid out as it is stored.
    struct DirectoryEntry {
        std::uint16_t Tag;
        FieldTypes Type;
        std::uint32_t Count;
        std::uint32_t Value;
    };
    using Directory = std::vector<DirectoryEntry>;

    static std::uint32_t DirectorySize(std::size_t entryCount);
    static void WriteDirectory(StreamWriter& writer, const Directory& directory, std::uint32_t nextOffset);

    Directory m_exifDirectory;
};

} // namespace Core::Imaging
