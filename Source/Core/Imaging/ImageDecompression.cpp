#include "Core/IO/MemoryStreamReader.h"
#include "Core/Imaging/Image.h"
#include "Core/Types/Color.h"

#include <bit>

namespace Core::Imaging {
namespace {

/// Fills an image's pixels in order, and ignores what does not fit.
class PixelFiller {
public:
    explicit PixelFiller(Image& image) : m_rest(image.Pixels()) {}

    bool IsFull() const { return m_rest.empty(); }

    void Add(Color color, unsigned count = 1) {
        for (; count != 0 && !IsFull(); --count) {
            std::memcpy(m_rest.data(), &color, Image::BytesPerPixel);
            m_rest = m_rest.subspan(Image::BytesPerPixel);
        }
    }

private:
    std::span<std::uint8_t> m_rest;
};

/// A count (0 for 256), that many colours of four bytes, then the indices as one run of bits, the highest first.
bool UnpackPalette(IO::MemoryStreamReader& reader, PixelFiller& pixels) {
    const auto storedCount = reader.Read<std::uint8_t>();
    std::vector<Color> palette(storedCount == 0 ? 256 : storedCount);
    for (Color& color : palette)
        color = reader.ReadColor().WithAlpha(255);
    if (reader.HasError())
        return false;

    const IO::ByteSpan bits = reader.ReadSpan(reader.GetRemaining());
    const std::size_t indexWidth = std::bit_width(palette.size());
    for (std::size_t start = 0; start + indexWidth <= bits.size() * 8 && !pixels.IsFull(); start += indexWidth) {
        std::uint8_t index = 0;
        for (std::size_t bit = start; bit < start + indexWidth; ++bit)
            index = static_cast<std::uint8_t>(index << 1 | (bits[bit / 8] >> (7 - bit % 8) & 1));
        pixels.Add(palette[index % palette.size()]);
    }
    return true;
}

/// Each token is a colour "r g b". A red of 0 escapes: "0 k" repeats the last colour k times, and "0 0" is followed by
/// a colour that may have any red.
void UnpackRuns(IO::MemoryStreamReader& reader, PixelFiller& pixels) {
    Color color(0, 0, 0);
    while (!pixels.IsFull()) {
        const auto first = reader.Read<std::uint8_t>();
        const auto second = reader.Read<std::uint8_t>();
        unsigned count = 1;
        if (first != 0)
            color = Color(first, second, reader.Read<std::uint8_t>());
        else if (second != 0)
            count = second;
        else
            reader.ReadFields(color.Red, color.Green, color.Blue);
        if (reader.HasError())
            return;
        pixels.Add(color, count);
    }
}

} // namespace

bool Image::DecompressPixels(CompressionTypes type, IO::ByteSpan data) {
    IO::MemoryStreamReader reader(data);
    PixelFiller pixels(*this);
    switch (type) {
    case CompressionTypes::Palette: return UnpackPalette(reader, pixels);
    case CompressionTypes::RunLength: UnpackRuns(reader, pixels); return true;
    }
    return false;
}

} // namespace Core::Imaging
