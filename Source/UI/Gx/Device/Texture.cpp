/*
 * Answers questions about texture formats and mip chains that need no device.
 */
#include "UI/Gx/Device/Texture.h"

#include "UI/Gx/Device/OpenGLFormats.h"

#include <algorithm>
#include <bit>

namespace UI::Gx {

std::size_t GetTextureFormatBytesPerPixel(TextureFormats format) {
    return GetOpenGLFormat(format).BytesPerPixel;
}

// A full chain ends at one texel: 1920 × 1080 has a `bit_width` of 11 for 1920, hence 11 levels.
// Layers count only in a volume.
TextureDescription TextureDescription::WithMipLevelsResolved() const {
    const int longestSide = std::max({Width, Height, Kind == TextureKinds::Volume ? Layers : 1});
    const int allLevels = static_cast<int>(std::bit_width(static_cast<unsigned>(longestSide)));
    TextureDescription resolved = *this;
    resolved.MipLevels = MipLevels == FullMipChain ? allLevels : std::clamp(MipLevels, 1, allLevels);
    return resolved;
}

} // namespace UI::Gx
