/*
 * Rasterizes characters on first use and packs them in rows, called shelves, from left to right
 * and top to bottom. `GetGlyph` keeps each result, so a character is packed once, and
 * `ReadPicture` lends out the picture under the same lock. The width never changes and the height
 * only grows, so glyphs keep their texels.
 */
#include "Primitives/GlyphAtlas.h"

#include "Platform/Fonts/Face.h"

#include <algorithm>
#include <bit>

namespace UI::Support {
namespace {

constexpr int LargestAtlasSide = 8192;

} // namespace

GlyphAtlas::GlyphAtlas(std::unique_ptr<Platform::Fonts::Face> face, int lineHeight)
    : m_face(std::move(face)), m_margin(std::max(lineHeight / 12, 1)) {
    m_picture.Id = Uuid::Create();
    // A line height of 20 gives 320, rounded up to 512.
    m_picture.Width = std::clamp<int>(std::bit_ceil(16u * lineHeight), 256, LargestAtlasSide);

    // With these in from the start, the picture seldom changes once it is on the device.
    for (char16_t character = u' '; character <= u'~'; ++character)
        GetGlyph(character);
}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Glyph GlyphAtlas::GetGlyph(char16_t character) {
    const std::scoped_lock lock(m_mutex);
    const auto [entry, isNew] = m_glyphs.try_emplace(character);
    // Other control characters keep the empty glyph, without advance. A tab is measured as a
    // space.
    if (isNew && (character >= u' ' || character == u'\t'))
        entry->second = Pack(m_face->Rasterize(character == u'\t' ? u' ' : character));
    return entry->second;
}

void GlyphAtlas::ReadPicture(const std::function<void(const Picture&)>& read) const {
    const std::scoped_lock lock(m_mutex);
    read(m_picture);
}

GlyphAtlas::Glyph GlyphAtlas::Pack(const Platform::Fonts::Glyph& glyph) {
    const int width = glyph.Width + 2 * m_margin;
    const int height = glyph.Height + 2 * m_margin;
    if (m_shelfLeft + width > m_picture.Width) {
        // The next shelf starts below the tallest glyph of the full one.
        m_shelfTop += std::exchange(m_shelfHeight, 0);
        m_shelfLeft = 0;
    }
    // A space has nothing to draw, and a glyph that finds no room is not drawn either, but both
    // still move the pen.
    if (glyph.Coverage.empty() || width > m_picture.Width || m_shelfTop + height > LargestAtlasSide)
        return {.Advance = glyph.Advance};

    // A bottom edge at 70 gives a height of 128. Rows keep their length, so resizing leaves the
    // old texels in place and adds clear ones.
    m_picture.Height = std::max<int>(m_picture.Height, std::bit_ceil<unsigned>(m_shelfTop + height));
    m_picture.Coverage.resize(static_cast<std::size_t>(m_picture.Width) * m_picture.Height);
    for (int row = 0; row < glyph.Height; ++row)
        std::copy_n(&glyph.Coverage[row * glyph.Width], glyph.Width,
                    &m_picture.Coverage[(m_shelfTop + m_margin + row) * m_picture.Width + m_shelfLeft + m_margin]);
    // Tells a reader that its copy of the picture is out of date.
    ++m_picture.Version;

    const auto point = [](int x, int y) { return Vector2f{static_cast<float>(x), static_cast<float>(y)}; };
    const Vector2f size = point(width, height);
    // The quad includes the margin, so it starts that much further left and up than the glyph's
    // own pixels.
    const Vector2f corner = point(glyph.Left - m_margin, glyph.Top - m_margin);
    const Vector2f texel = point(m_shelfLeft, m_shelfTop);
    m_shelfLeft += width;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return {{corner, corner + size, texel, texel + size}, glyph.Advance, true};
}

} // namespace UI::Support
