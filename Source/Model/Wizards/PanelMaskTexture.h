#pragma once

#include "Core/Vocabulary.h"

#include <cstdint>

namespace Model::Wizards {

/// Describes the picture of one pixel cell of an LED panel, which the renderer repeats across the panel's face.
struct PanelMaskTexture {
    enum class Kinds : std::int32_t {
        Pixel = 0,    ///< A lit rectangle in the middle.
        StripGap = 1, ///< Dark bands at the sides; with both gaps, only where they cross.
    };

    /// Texels each way.
    static constexpr std::int32_t Size = 128;

    Kinds Kind;
    // The size of the pixel or of the gap, as shares of the cell's.
    float XFraction;
    float YFraction;

    /// Opaque white where it is lit, and transparent black elsewhere. Equal masks have the same identity.
    Ref<Image> CreateImage() const;
};

} // namespace Model::Wizards
