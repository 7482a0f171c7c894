/*
 * Appends the image to a vector as an uncompressed bitmap file without alpha. The headers are
 * built apart, the vector grows by the whole file size in one step, and headers and rows are then
 * copied to their places.
 */
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/Imaging/Image.h"

namespace Core::Imaging {

bool Image::EncodeBmp(std::vector<std::uint8_t>& file) const {
    constexpr std::uint32_t FileHeaderSize = 14;
    constexpr std::uint32_t InfoHeaderSize = 40;
    constexpr std::uint32_t PixelOffset = FileHeaderSize + InfoHeaderSize;
    constexpr std::uint32_t Reserved = 0;
    constexpr std::uint16_t Planes = 1;
    constexpr std::uint16_t BitsPerPixel = 24;
    constexpr std::size_t StoredPixelSize = BitsPerPixel / 8;

    // Rows of three-byte pixels are padded to a multiple of four bytes.
    const std::size_t rowSize = StoredPixelSize * m_width + m_width % 4;
    // For 3 x 2 pixels a row takes 9 + 3 = 12 bytes and the file 54 + 24 = 78.
    const auto fileSize = static_cast<std::uint32_t>(PixelOffset + rowSize * m_height);

    Buffer header;
    IO::MemoryStreamWriter writer(header);
    writer.WriteFields('B', 'M', fileSize, Reserved, PixelOffset);
    writer.WriteFields(InfoHeaderSize, m_width, m_height, Planes, BitsPerPixel);

    // The rest of the header and the padding stay 0.
    const std::size_t start = file.size();
    file.resize(start + fileSize);
    std::ranges::copy(header.Bytes(), file.data() + start);
    for (int y = 0; y < m_height; ++y) {
        // A positive height in the header means that the bottom row comes first. Bytes need no
        // swapping, as bitmaps also store blue, green, red.
        const IO::ByteSpan source = Row(m_height - 1 - y);
        std::uint8_t* target = file.data() + start + PixelOffset + rowSize * y;
        for (std::size_t pixel = 0; pixel < source.size(); pixel += BytesPerPixel)
            target = std::copy_n(&source[pixel], StoredPixelSize, target);
    }
    return true;
}

} // namespace Core::Imaging
