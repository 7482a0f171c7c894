#pragma once

#include "Gx/Device/DeviceResource.h"

namespace UI::Gx {

enum class TextureKinds { Single = 0, Array = 1, Volume = 2, CubeArray = 4 };

enum class TextureFormats {
    Depth32F = 1,
    Rgba32F = 2,
    Rg32F = 3,
    R32F = 4,
    R32Unsigned = 5,
    Rgba16F = 6,
    R16F = 7,
    Rgba8 = 8,
    Rgba8Srgb = 9,
    Bgra8Srgb = 10,
    Rg11B10F = 11, ///< No alpha and no negatives; ends at 65024.
    R8 = 12,
    R8Unsigned = 13,
};

/// The size of one texel in the data that goes to or comes from a texture of this format.
std::size_t GetTextureFormatBytesPerPixel(TextureFormats format);

/// Every texture can be sampled, drawn into and read back. Row 0 is the top.
struct TextureDescription {
    /// As `MipLevels`: all levels down to one texel.
    static constexpr int FullMipChain = 0;

    TextureKinds Kind = TextureKinds::Single;
    TextureFormats Format = TextureFormats::Bgra8Srgb;
    int Width = 0;
    int Height = 0;
    int Layers = 1; ///< Layers of an array, slices of a volume, or cubes.
    int MipLevels = 1;

    /// The number of 2D images in a level: six for each cube.
    int Slices() const { return Kind == TextureKinds::CubeArray ? 6 * Layers : Layers; }

    /// The size of level 0 in bytes.
    std::size_t ByteSize() const { return GetTextureFormatBytesPerPixel(Format) * Width * Height * Slices(); }

    /// The size of all its levels in bytes, as the device stores them.
    std::size_t AllLevelsByteSize() const;

    /// A copy with the number of levels that a texture of this size really gets.
    TextureDescription WithMipLevelsResolved() const;

    bool operator==(const TextureDescription&) const = default;
};

/// A picture on the device, made by `Renderer::CreateTexture`.
class Texture final : public DeviceResource {
public:
    Texture(Ownership ownership, const TextureDescription& description)
        : DeviceResource(std::move(ownership)), m_description(description) {}

    const TextureDescription& Description() const { return m_description; }
    int Width() const { return m_description.Width; }
    int Height() const { return m_description.Height; }

private:
    TextureDescription m_description;
};

} // namespace UI::Gx
