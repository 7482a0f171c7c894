/*
 * Finds installed fonts through fontconfig and turns single characters into coverage pictures with
 * FreeType. `Open` loads the main face and works out its baseline; `Rasterize` then picks a face
 * for each character, draws it and copies the result out. Faces that were opened on the way stay
 * in `State` until the whole object goes. FreeType keeps one glyph slot per face, which the next
 * character overwrites, hence the copy.
 */
#include "Platform/Fonts/Face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>

namespace Platform::Fonts {
namespace {

template <auto Destroy>
struct Deleter {
    void operator()(auto* object) const { Destroy(object); }
};

using PatternPointer = std::unique_ptr<FcPattern, Deleter<FcPatternDestroy>>;
using LibraryPointer = std::unique_ptr<FT_LibraryRec_, Deleter<FT_Done_FreeType>>;
using FacePointer = std::unique_ptr<FT_FaceRec, Deleter<FT_Done_Face>>;

/// Small faces are drawn at their own size and gain from hinting. Larger ones are scaled, which hinting would distort.
constexpr int LargestHintedHeight = 24;
// FreeType gives sizes and positions in 26.6 fixed point, so 64 units make one pixel.
constexpr int SubpixelsPerPixel = 64;

/// The installed font that is closest to the description and, unless it is 0, has the character.
PatternPointer FindFont(const FaceDescription& description, char32_t character) {
    const PatternPointer pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(description.Family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, description.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, description.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (character) {
        const std::unique_ptr<FcCharSet, Deleter<FcCharSetDestroy>> characters(FcCharSetCreate());
        FcCharSetAddChar(characters.get(), character);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    }
    // Both substitutions have to precede the match: the first brings in the user's aliases and
    // fallback families, the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    return PatternPointer(FcFontMatch(nullptr, pattern.get(), &result));
}

} // namespace

// The order of the members matters: they are destroyed from the last to the first, so the faces
// are closed before the library that they belong to. `Main` points into `Faces` and owns nothing.
struct Face::State {
    FaceDescription Description;
    LibraryPointer Library;
    std::map<std::pair<std::string, int>, FacePointer> Faces; ///< By file and index; null for one that failed.
    FT_Face Main = nullptr;
    int Baseline = 0;

    FT_Face Load(char32_t character) {
        const PatternPointer font = FindFont(Description, character);
        FcChar8* file = nullptr;
        int index = 0;
        if (!font || FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch)
            return nullptr;
        FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);

        // `file` belongs to the pattern and dies with it, so the key holds a copy. A new entry
        // starts as null and stays null if opening fails, which keeps a bad file from being tried
        // again.
        const auto [entry, isNew] = Faces.try_emplace({reinterpret_cast<const char*>(file), index});
        FT_Face opened = nullptr;
        if (isNew && FT_New_Face(Library.get(), entry->first.first.c_str(), index, &opened) == 0) {
            FacePointer face(opened);
            // This request type scales ascender minus descender to the given height, and a width
            // of 0 follows the height. For a line height of 16 it asks for 1024 units; a face with
            // an ascender of 1900 and a descender of -500 then has its 2400 design units mapped to
            // those 1024.
            FT_Size_RequestRec size{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, Description.LineHeight * SubpixelsPerPixel};
            if (FT_IS_SCALABLE(face) && FT_Request_Size(face.get(), &size) == 0)
                entry->second = std::move(face);
        }
        return entry->second.get();
    }

    FT_Face FaceFor(char32_t character) {
        if (FT_Get_Char_Index(Main, character))
            return Main;
        // The match is merely the closest font and may lack the character too, so it is looked up
        // again. If that fails, the main face draws its sign for a missing glyph.
        const FT_Face other = Load(character);
        return other && FT_Get_Char_Index(other, character) ? other : Main;
    }
};

std::unique_ptr<Face> Face::Open(const FaceDescription& description) {
    FT_Library library = nullptr;
    if (description.LineHeight <= 0 || FT_Init_FreeType(&library) != 0)
        return nullptr;

    auto state = std::make_unique<State>();
    state->Description = description;
    // From here on the state owns the library, and a return on failure releases it.
    state->Library.reset(library);
    state->Main = state->Load(0);
    if (!state->Main)
        return nullptr;
    // The ascender is in design units; multiplying by the scale gives 26.6 pixels. Adding half a
    // pixel rounds to the nearest: 810 becomes (810 + 32) / 64 = 13.
    const FT_Pos ascent = FT_MulFix(state->Main->ascender, state->Main->size->metrics.y_scale);
    state->Baseline = static_cast<int>((ascent + SubpixelsPerPixel / 2) / SubpixelsPerPixel);
    return std::unique_ptr<Face>(new Face(std::move(state)));
}

Face::Face(std::unique_ptr<State> state) : m_state(std::move(state)) {}

Face::~Face() = default;

Glyph Face::Rasterize(char32_t character) {
    const FT_Face face = m_state->FaceFor(character);
    const bool hinted = m_state->Description.LineHeight <= LargestHintedHeight;
    // Bitmaps embedded in the font are ignored, so the picture comes from the outline at the
    // requested size.
    const FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | (hinted ? FT_LOAD_TARGET_NORMAL : FT_LOAD_NO_HINTING);
    // A character that cannot be drawn gives an empty glyph with no advance.
    if (FT_Load_Char(face, character, flags) != 0)
        return {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // FreeType measures `bitmap_top` upwards from the baseline, whereas `Top` counts down from the
    // top of the line. With a baseline of 13 and a `bitmap_top` of 10, the picture starts in row
    // 3.
    Glyph glyph{.Left = face->glyph->bitmap_left,
                .Top = m_state->Baseline - face->glyph->bitmap_top,
                .Width = static_cast<int>(bitmap.width),
                .Height = static_cast<int>(bitmap.rows),
                .Advance = static_cast<float>(face->glyph->advance.x) / SubpixelsPerPixel};
    glyph.Coverage.resize(std::size_t{bitmap.width} * bitmap.rows);
    // `pitch` is the distance between rows in FreeType's buffer and may exceed the width. With a
    // width of 5 and a pitch of 8, row 2 is read from byte 16 and written to byte 10.
    for (int row = 0; row < glyph.Height; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, glyph.Width, glyph.Coverage.begin() + row * glyph.Width);
    return glyph;
}

} // namespace Platform::Fonts
