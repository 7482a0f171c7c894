#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Fonts {

struct FaceDescription {
    std::string Family; ///< The closest installed family stands in for a missing one.
    int LineHeight = 0; ///< Ascent plus descent, in pixels.
    bool Bold = false;
    bool Italic = false;
};

/// The picture of one character, in pixels.
struct Glyph {
    int Left = 0; ///< From the pen to the picture's left edge.
    int Top = 0;  ///< From the top of the line down to the picture's top edge.
    int Width = 0;
    int Height = 0;
    float Advance = 0;
    std::vector<std::uint8_t> Coverage; ///< Rows from the top, without padding.
};

/// An installed typeface at one size. One thread at a time may use it.
class Face {
public:
    /// Null when no scalable font is installed.
    static std::unique_ptr<Face> Open(const FaceDescription& description);
    ~Face();

    /// A character that the typeface lacks comes from the closest one that has it.
    Glyph Rasterize(char32_t character);

private:
    struct State;

    explicit Face(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

} // namespace Platform::Fonts
