#pragma once

#include "Primitives/PrimitiveBuffer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Platform::Fonts {
class Face;
struct Glyph;
} // namespace Platform::Fonts

namespace UI::Support {

/// The glyphs of one font, packed into a picture that grows downwards as characters are asked for. Any thread may use
/// it; its lock is a leaf.
class GlyphAtlas final : public Core::ReferenceCounted {
public:
    struct Glyph {
        PrimitiveBuffer::Quad Shape; ///< In pixels from the pen at the top of the line, and in texels.
        float Advance = 0;
        bool IsVisible = false;
    };

    struct Picture {
        Uuid Id;
        std::uint32_t Version = 0;
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Coverage;
    };

    GlyphAtlas(std::unique_ptr<Platform::Fonts::Face> face, int lineHeight);
    ~GlyphAtlas() override;

    Glyph GetGlyph(char16_t character);

    /// Calls `read` with the picture, which cannot change meanwhile.
    void ReadPicture(const std::function<void(const Picture&)>& read) const;

private:
    Glyph Pack(const Platform::Fonts::Glyph& glyph);

    mutable std::mutex m_mutex;
    std::unique_ptr<Platform::Fonts::Face> m_face;
    std::unordered_map<char16_t, Glyph> m_glyphs;
    Picture m_picture;
    int m_margin; ///< The clear texels around a glyph, which keep its neighbours out of it when it is drawn small.
    int m_shelfLeft = 0;
    int m_shelfTop = 0;
    int m_shelfHeight = 0;
};

} // namespace UI::Support
