/*
 * Works out what a texture takes up and how many mip levels it can have.
 */
#include "Gx/Device/Texture.h"

#include "Gx/Device/OpenGLFormats.h"

#include <algorithm>
#include <bit>

namespace UI::Gx {

std::size_t GetTextureFormatBytesPerPixel(TextureFormats format) {
    return GetOpenGLFormat(format).BytesPerPixel;
}

std::size_t TextureDescription::AllLevelsByteSize() const {
    std::size_t bytes = 0;
    // Expects a resolved description, as `FullMipChain` would give 0 bytes. For 4 x 2 texels of 4
    // bytes and 3 levels it adds 32, 8 and 4 to 44.
    for (int level = 0; level < MipLevels; ++level) {
        const auto shrunk = [level](int side) { return static_cast<std::size_t>(std::max(side >> level, 1)); };
        const std::size_t slices = Kind == TextureKinds::Volume ? shrunk(Layers) : static_cast<std::size_t>(Slices());
        bytes += GetTextureFormatBytesPerPixel(Format) * shrunk(Width) * shrunk(Height) * slices;
    }
    return bytes;
}

TextureDescription TextureDescription::WithMipLevelsResolved() const {
    const int longestSide = std::max({Width, Height, Kind == TextureKinds::Volume ? Layers : 1});
    // Halving 300 down to 1 gives 9 levels, the bit width of 300. A volume's depth shrinks as well
    // and so counts as a side, but an array's layers do not.
    const int allLevels = static_cast<int>(std::bit_width(static_cast<unsigned>(longestSide)));
    TextureDescription resolved = *this;
    resolved.MipLevels = MipLevels == FullMipChain ? allLevels : std::clamp(MipLevels, 1, allLevels);
    return resolved;
}

} // namespace UI::Gx
