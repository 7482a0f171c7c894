#pragma once

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Core/Vocabulary.h"

#include <array>

namespace Model::Base {

/// A material's base colour, kept as it was given and converted on demand.
struct MaterialColor {
    /// Both kinds of CIE L*a*b* (D65) convert alike. Any other stored value is kept, and converts to black.
    enum class Modes : std::int32_t { Srgb = 0, Lab = 1, CatalogueLab = 2 };

    static constexpr std::int32_t ComponentScale = 1000;

    Modes Mode = Modes::Srgb;
    String Name = String::Empty; ///< As of a catalogue colour. It takes no part in the conversions.

    /// Red, green and blue from 0 to 255, or L*, a* and b*; each times `ComponentScale`.
    std::array<std::int32_t, 3> Components{};

    /// Drops the alpha.
    static MaterialColor FromColor(const Color& color);

    /// Linear, on the AP1 primaries. The white point is not adapted, so a grey is not quite neutral.
    Vector3f ToACEScg() const;

    /// Opaque, and clipped to the sRGB gamut.
    Color ToColor() const;

    static MaterialColor ReadStream(const StreamingContext& context, StreamReader& reader);
    void WriteStream(const StreamingContext& context, StreamWriter& writer) const;

    bool operator==(const MaterialColor&) const = default;
};

} // namespace Model::Base
