/*
 * Keeps device textures for pictures that live in memory, so that they are uploaded only when they
 * change. The three public sources each turn their picture into an id, a version, a description
 * and texels, and `GetTexture` then reuses, updates or replaces the entry. Each request renews the
 * entry's time of use, by which `ReleaseExpired` finds the ones to drop.
 */
#include "Gx/Device/TextureCache.h"

#include "Core/Imaging/Image.h"
#include "Gx/Device/Renderer.h"
#include "Platform/System/Clock.h"
#include "Primitives/GlyphAtlas.h"

#include <algorithm>

namespace UI::Gx {

TextureCache::TextureCache(Renderer& renderer, std::string name) : m_renderer(renderer), m_name(std::move(name)) {}

Ref<Texture> TextureCache::GetTexture(const Uuid& id, std::uint32_t version, const TextureDescription& description,
                                      Bytes texels) {
    // An id can have several entries that differ in their number of levels, so a picture asked for
    // both with and without a mip chain does not replace its own texture each time.
    const auto [first, last] = m_entries.equal_range(id);
    const auto found = std::find_if(
        first, last, [&](const auto& entry) { return entry.second.Description.MipLevels == description.MipLevels; });
    const bool isNew = found == last;
    Entry& entry = (isNew ? m_entries.emplace(id, Entry{}) : found)->second;

    // A picture that failed is tried again only once it has changed, so that it is not reported at every frame.
    const bool isStale = entry.Version != version;
    if (isNew || entry.Description != description || (isStale && !entry.Picture))
        entry.Picture = m_renderer.CreateTexture(description, texels, m_name);
    else if (isStale && texels.size() >= description.ByteSize())
        m_renderer.UpdateTexture(*entry.Picture, texels);

    // Stored as requested, with its levels unresolved, so that the same request compares equal
    // next time.
    entry.Description = description;
    entry.Version = version;
    entry.LastUse = Platform::Clock::TickCount();
    return entry.Picture;
}

Ref<Texture> TextureCache::GetImageTexture(const Image& image) {
    return GetTexture(image.Id(), image.Revision(),
                      {.Width = image.Width(), .Height = image.Height(), .MipLevels = TextureDescription::FullMipChain},
                      image.Pixels());
}

Ref<Texture> TextureCache::GetStreamingTexture(const Uuid& stream, std::uint32_t version, const Image& frame) {
    return GetTexture(stream, version, {.Width = frame.Width(), .Height = frame.Height()}, frame.Pixels());
}

Ref<Texture> TextureCache::GetGlyphTexture(const Support::GlyphAtlas& atlas) {
    Ref<Texture> texture;
    // The texture is made within the callback, while the atlas lends out its picture.
    atlas.ReadPicture([&](const Support::GlyphAtlas::Picture& picture) {
        const TextureDescription description{.Format = TextureFormats::R8,
                                             .Width = picture.Width,
                                             .Height = picture.Height,
                                             .MipLevels = TextureDescription::FullMipChain};
        texture = GetTexture(picture.Id, picture.Version, description, picture.Coverage);
    });
    return texture;
}

void TextureCache::ReleaseExpired() {
    const std::uint32_t now = Platform::Clock::TickCount();
    // The unsigned difference stays right when the tick count wraps: a last use at 4294967290 and
    // a time of 10 are 16 milliseconds apart.
    const auto expired = std::ranges::find_if(
        m_entries, [now](const auto& entry) { return now - entry.second.LastUse > LifetimeMilliseconds; });
    // Drops at most one entry a call, which spreads out the work: ten expired textures take ten
    // calls.
    if (expired != m_entries.end())
        m_entries.erase(expired);
}

} // namespace UI::Gx
