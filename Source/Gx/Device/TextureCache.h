#pragma once

#include "Gx/Device/DeviceBuffer.h"
#include "Gx/Device/Texture.h"

#include <string>
#include <unordered_map>

namespace UI::Support {
class GlyphAtlas;
}

namespace UI::Gx {

class Renderer;

/// The textures of pictures in memory, by their identifiers. A texture is uploaded again when its version changes.
/// A result is null when the texture cannot be made. Needs the render lock.
class TextureCache {
public:
    /// How long a texture may go unused.
    static constexpr std::uint32_t LifetimeMilliseconds = 20000;

    TextureCache(Renderer& renderer, std::string name);

    /// `texels` is read only when the texture is new or out of date.
    Ref<Texture> GetTexture(const Uuid& id, std::uint32_t version, const TextureDescription& description, Bytes texels);

    /// An image with mipmaps.
    Ref<Texture> GetImageTexture(const Image& image);

    /// The present frame of a stream, without mipmaps.
    Ref<Texture> GetStreamingTexture(const Uuid& stream, std::uint32_t version, const Image& frame);

    Ref<Texture> GetGlyphTexture(const Support::GlyphAtlas& atlas);

    /// Releases at most one texture that has outlived its lifetime, which spreads the cost over frames.
    void ReleaseExpired();

    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        Ref<Texture> Picture;
        TextureDescription Description;
        std::uint32_t Version = 0;
        std::uint32_t LastUse = 0;
    };

    Renderer& m_renderer;
    std::string m_name;

    /// A picture that is asked for both with and without mipmaps has two entries.
    std::unordered_multimap<Uuid, Entry> m_entries;
};

} // namespace UI::Gx
