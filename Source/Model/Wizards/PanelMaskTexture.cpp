/*
 * Draws the mask of a panel's pixel cell by asking of each texel whether it is lit. The two axes
 * are tested separately and then combined according to the kind. The image's identity is derived
 * from the mask's values, not from its texels.
 */
#include "Model/Wizards/PanelMaskTexture.h"

#include "Core/Imaging/Image.h"
#include "Core/Types/Hash.h"

#include <algorithm>
#include <cmath>

namespace Model::Wizards {
namespace {

constexpr Uuid MaskNamespace = Uuid::FromLiteral("671AC8E5-0EE6-49E2-B153-F6631FD01A4F");
constexpr std::uint32_t MaskHashSeed = 0x5E81C8ED;

Uuid GetMaskId(const PanelMaskTexture& mask) {
    std::uint32_t hash = MaskHashSeed;
    Core::Types::SuperFastHashAccumulate(hash, mask.Kind);
    Core::Types::SuperFastHashAccumulate(hash, mask.XFraction);
    Core::Types::SuperFastHashAccumulate(hash, mask.YFraction);
    // The size is included so that masks of another resolution would get other identities.
    Core::Types::SuperFastHashAccumulate(hash, PanelMaskTexture::Size);
    return Uuid::CreateNameBased(MaskNamespace, hash);
}

bool IsWithinPixel(int texel, float fraction) {
    constexpr float Middle = (PanelMaskTexture::Size - 1) / 2.0f;
    const float half = fraction * PanelMaskTexture::Size * 0.5f;
    // The edges are rounded outwards. A fraction of 0.5 gives a half width of 32 around 63.5, so
    // 31.5 to 95.5 becomes texels 31 to 96; a fraction of 0 still lights 63 and 64.
    return texel >= std::floor(Middle - half) && texel <= std::ceil(Middle + half);
}

/// Along an axis that has no gap, every texel counts as within it.
bool IsWithinGap(int texel, float fraction) {
    const float half = fraction * PanelMaskTexture::Size * 0.5f;
    // With a fraction of 0 both sides are false, and so equal, for any texel. With 0.25 the half
    // width is 16, and texels 0 to 15 and 113 to 127 are within the gap.
    return (fraction > 0) == (half > texel || texel > PanelMaskTexture::Size - half);
}

bool IsLit(const PanelMaskTexture& mask, int column, int row) {
    switch (mask.Kind) {
    case PanelMaskTexture::Kinds::Pixel:
        return IsWithinPixel(column, mask.XFraction) && IsWithinPixel(row, mask.YFraction);
    case PanelMaskTexture::Kinds::StripGap:
        return !IsWithinGap(column, mask.XFraction) || !IsWithinGap(row, mask.YFraction);
    }
    // An unknown kind gives a wholly transparent picture.
    return false;
}

} // namespace

Ref<Image> PanelMaskTexture::CreateImage() const {
    Ref<Image> image = Image::CreateWithId(GetMaskId(*this), Size, Size, true);
    if (!image)
        return nullptr;
    for (int row = 0; row < Size; ++row) {
        for (int column = 0; column < Size; ++column) {
            const auto texel = image->Row(row).subspan(column * Image::BytesPerPixel, Image::BytesPerPixel);
            std::ranges::fill(texel, IsLit(*this, column, row) ? 0xFF : 0);
        }
    }
    return image;
}

} // namespace Model::Wizards
